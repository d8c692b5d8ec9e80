#pragma once

#include <functional>
#include <vector>

#include "ostrium/img/io/AbstractGIFFrameProvider.h"
#include "ostrium/img/io/Codec.h"

struct GifFileType;

namespace zembrit::img::io {

/// The part of GIFReader that does not depend on the type of the source: one giflib handle, and the
/// canvas on which its frames are composed.
class Private : public HeapHandle<Private> {
 public:
  ~Private() { close(); }

  /// Forgets the previous GIF.
  template <typename Reader>
  void setSource(Reader& reader) {
    close();
    input_ = [&reader](unsigned char* bytes, int count) { return reader.read(bytes, count); };
  }

  void open(bool& failed);
  /// A failure leaves no frames.
  void readAllFrames(bool& failed);

  int width() const;
  int height() const;
  unsigned rgbFrameSizeBytes() const { return 3u * width() * height(); }
  unsigned rgbaFrameSizeBytes() const { return 4u * width() * height(); }
  int frameCount() const;
  bool hasNextFrame() const { return nextFrame_ < frameCount(); }

  /// See AbstractGIFFrameProvider.
  void extractNextFrame(GIFFrameInfo& info, unsigned char* destination, unsigned elementSizeBytes,
                        unsigned stride);

 private:
  void close();

  std::function<int(unsigned char*, int)> input_;
  GifFileType* handle_ = nullptr;
  bool slurped_ = false;
  int nextFrame_ = 0;
  /// What the next frame is drawn over. Always RGBA without gaps, whatever the caller asks for.
  std::vector<unsigned char> canvas_;
};

}  // namespace zembrit::img::io
