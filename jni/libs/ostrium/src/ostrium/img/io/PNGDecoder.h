#pragma once

#include <optional>

#include "ostrium/img/io/Codec.h"
#include "ostrium/img/io/RowConverter.h"
#include "ostrium/io/FileReader.h"
#include "ostrium/io/MemoryPtrReader.h"

struct png_struct_def;
struct png_info_def;

namespace zembrit::img::io {

struct RowSink;

/// Reads one PNG: `open`, then `decode` or `decodeCrop`. Palettes and grey below 8 bits are
/// expanded, and a transparent colour becomes an alpha channel.
class PNGDecoder : public HeapHandle<PNGDecoder> {
 public:
  explicit PNGDecoder(void* errorPointer = nullptr);
  ~PNGDecoder();

  /// False when libpng could not be set up; everything else then fails.
  bool isValid() const { return info_ != nullptr; }

  /// All steps up to `readInfo` in one, keeping alpha and scaling samples to 8 bits. The reader
  /// must outlive the decoding.
  template <typename Reader>
  std::optional<PictureHeader> open(Reader& reader) {
    bool failed = false;
    setSource(reader, failed);
    if (failed || !checkSignature(reader)) return std::nullopt;
    PictureHeader header;
    int bitDepth = -1;
    unsigned channels = 0;
    readInfo(false, true, header.width, header.height, bitDepth, channels, failed);
    if (failed || !couldHold(reader.bytesLeft(), header)) return std::nullopt;
    header.channels = static_cast<int>(channels);
    return header;
  }

  void setSource(zembrit::io::FileReader& reader, bool& failed);
  void setSource(zembrit::io::MemoryPtrReader& reader, bool& failed);

  /// Consumes eight bytes.
  template <typename Reader>
  bool checkSignature(Reader& reader) {
    unsigned char signature[kSignatureBytes];
    return reader.read(signature, kSignatureBytes) == kSignatureBytes && !reader.eof() &&
           acceptSignature(signature);
  }

  /// Describes the rows that decoding will give. Does nothing once `failed` is set.
  void readInfo(bool stripAlpha, bool scale16, int& width, int& height, int& bitDepth,
                unsigned& channels, bool& failed);

  /// `channels` must be what `readInfo` gave. With a converter it fails for interlaced pictures
  /// and for 16-bit samples; without, the decoded bytes are stored as they are.
  void decode(unsigned char* destination, int stride, int channels, bool& failed,
              RowConverter converter = nullptr);

  /// Also fails for any interlaced picture, and for columns outside the picture. Rows below it are
  /// left unwritten.
  void decodeCrop(unsigned char* destination, int stride, int channels, int x, int y, int width,
                  int height, bool& failed, RowConverter converter = nullptr);

 private:
  static constexpr int kSignatureBytes = 8;

  template <typename Calls>
  void attempt(bool& failed, const Calls& calls);
  bool acceptSignature(const unsigned char* signature);
  void readRowsThroughBuffer(const RowSink& sink);

  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  unsigned char* rowBuffer_ = nullptr;  ///< A member, so that a jump out of libpng cannot leak it.
  PictureHeader header_;
  int bytesPerPixel_ = 0;
  int passes_ = 1;
};

}  // namespace zembrit::img::io
