/*
 * Plays a GIF by its own clock, ignoring the time passed in, and decodes one frame at a time into
 * a reused canvas.
 */
#include "core/model/GifTexture.h"

#include "ostrium/log/Failure.h"

namespace core::model {

// Sizes the canvas through reader_, since the parameter has been moved from by then. This needs
// reader_ to be declared before canvas_.
GifTexture::GifTexture(std::unique_ptr<Reader> reader, Clock now)
    : reader_(std::move(reader)), now_(std::move(now)), canvas_(reader_->rgbaFrameSizeBytes()) {
  image_->assign(reader_->width(), reader_->height(), util::PixelFormat::RGBA8888, canvas_.data(),
                 false);
}

Texture* GifTexture::getTexture(std::uint64_t) {
  const auto shown =
      std::chrono::duration_cast<std::chrono::milliseconds>(now_() - frameStartTime_);
  // Moves on by at most one frame per call, so late calls slow the animation and skip nothing.
  if (!frame_ || shown > frameDelay_) advance();
  return frame_.get();
}

void GifTexture::advance() {
  frameStartTime_ = now_();
  OSTRIUM_FORCED_ASSERT(reader_->rgbaFrameSizeBytes() == canvas_.size());
  const auto info = reader_->extractNextFrame(canvas_.data(), util::bytesPerPixel(image_->format),
                                              Reader::kTightStride);
  frameDelay_ = std::chrono::milliseconds(info.delayMs);

  frame_ = std::make_unique<Texture>(image_, repeatS_, repeatT_);
  frame_->setMagFilter(Texture::Filter::Nearest);
  frame_->setMinFilter(Texture::Filter::Nearest);
}

}  // namespace core::model
