#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/Texture.h"
#include "ostrium/img/io/AbstractGIFFrameProvider.h"

namespace core::model {

/// Plays a GIF for ever, by a steady clock and not by the frames' timestamps: a wall clock set
/// back, as network time or a user may do, would hold a frame for as long as it went back. A delay
/// counts from the request that began it, so a late request skips nothing.
class GifTexture : public TextureBase, public AbstractTextureProvider<Texture> {
 public:
  using Reader = zembrit::img::io::AbstractGIFFrameProvider;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit GifTexture(std::unique_ptr<Reader> reader, Clock now = std::chrono::steady_clock::now);

  int width() const override { return reader_->width(); }
  int height() const override { return reader_->height(); }

  /// Each frame is a new texture, but all of them show the one canvas.
  Texture* getTexture(std::uint64_t) override;

  bool repeatS_ = false;
  bool repeatT_ = false;

 private:
  void advance();

  std::unique_ptr<Reader> reader_;
  Clock now_;
  std::vector<std::uint8_t> canvas_;
  std::chrono::milliseconds frameDelay_{0};
  std::chrono::steady_clock::time_point frameStartTime_;
  /// A view of the canvas.
  std::shared_ptr<util::ImageData> image_ = std::make_shared<util::ImageData>();
  /// Empty before the first request.
  std::unique_ptr<Texture> frame_;
};

}  // namespace core::model
