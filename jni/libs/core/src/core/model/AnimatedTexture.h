#pragma once

#include <cstdint>
#include <vector>

#include "core/model/Texture.h"

namespace core::model {

/// Still pictures that take turns for ever, from the first request at a time other than 0.
class AnimatedTexture : public TextureBase, public AbstractTextureProvider<Texture> {
 public:
  struct Frame {
    Texture texture;
    std::int32_t durationMs = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
  };

  /// The frame starts where the last one ends. A negative duration counts as 0.
  void addFrame(Texture texture, std::int32_t durationMs);
  const std::vector<Frame>& frames() const { return frames_; }

  // These three throw when there are no frames. The size is the first frame's.
  int width() const override;
  int height() const override;
  Texture* getTexture(std::uint64_t timestamp) override;

  /// A number that model files give with an animation. It has no effect.
  std::int32_t fileParameter_ = 0;

 private:
  void requireFrames(const char* operation) const;

  std::vector<Frame> frames_;
  /// When the current cycle began, in microseconds; 0 before the first.
  std::uint64_t startTime_ = 0;
};

}  // namespace core::model
