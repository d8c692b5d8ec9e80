#pragma once

#include "ostrium/img/io/AbstractGIFFrameProvider.h"
#include "ostrium/img/io/GIFPrivate.h"

namespace zembrit::img::io {

/// A GIF from a FileReader or a MemoryPtrReader. The constructor reads all of it, after which the
/// source is no longer needed.
template <typename Reader>
class GIFReader final : public AbstractGIFFrameProvider {
 public:
  explicit GIFReader(Reader* reader) : failed_(reader == nullptr) {
    if (failed_) return;
    gifPrivate_.setSource(*reader);
    gifPrivate_.open(failed_);
    if (!failed_) gifPrivate_.readAllFrames(failed_);
  }

  /// When it is not, there are no frames and all sizes are 0.
  bool usable() const { return !failed_; }

  int width() const override { return gifPrivate_.width(); }
  int height() const override { return gifPrivate_.height(); }
  unsigned rgbFrameSizeBytes() const override { return gifPrivate_.rgbFrameSizeBytes(); }
  unsigned rgbaFrameSizeBytes() const override { return gifPrivate_.rgbaFrameSizeBytes(); }
  int frameCount() const override { return gifPrivate_.frameCount(); }

  GIFFrameInfo extractNextFrame(unsigned char* destination, unsigned elementSizeBytes,
                                unsigned stride) override {
    GIFFrameInfo info;
    gifPrivate_.extractNextFrame(info, destination, elementSizeBytes, stride);
    return info;
  }

 private:
  bool failed_;
  Private gifPrivate_;
};

}  // namespace zembrit::img::io
