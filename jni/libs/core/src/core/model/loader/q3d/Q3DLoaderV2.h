#pragma once

#include "core/model/AnimatedTexture.h"
#include "core/model/loader/q3d/Q3DLoaderV1.h"

namespace core::model::loader::q3d {

/// Version 2: a texture has a type, and may be animated.
template <typename Reader>
class Q3DLoaderV2 : public Q3DLoaderV1<Reader> {
 public:
  void createTexture(Reader& reader, MaterialBase& material) override {
    const Word type = readValue<Word>(reader);
    if (type == kStillTexture) Q3DLoaderV1<Reader>::createTexture(reader, material);
    if (type != kAnimatedTexture) return;
    auto animation = std::make_shared<AnimatedTexture>();
    readAnimatedTexture(reader, *animation);
    if (!animation->frames().empty()) material.texture_ = std::move(animation);
  }

 private:
  static constexpr Word kStillTexture = 1;
  static constexpr Word kAnimatedTexture = 2;

  /// A frame whose image does not decode keeps its time, and has no image.
  void readAnimatedTexture(Reader& reader, AnimatedTexture& animation) {
    animation.fileParameter_ = std::max(readValue<Word>(reader), 0);
    const Word frameCount = std::max(readValue<Word>(reader), 0);
    requireRecords(reader, frameCount, 2 * sizeof(Word));
    for (Word i = 0; i < frameCount; ++i) {
      const Word durationMs = readValue<Word>(reader);
      Texture texture;
      this->readTexture(reader, texture);
      animation.addFrame(std::move(texture), durationMs);
    }
  }
};

}  // namespace core::model::loader::q3d
