#pragma once

#include <cstdint>

#include "core/util/Visibility.h"
#include "ostrium/log/Log.h"

namespace core::model {

/// A picture that may change with time. Only the render thread asks it.
template <typename TextureType>
class AbstractTextureProvider : public util::VisibilityObserver {
 public:
  /// What to show at a frame's time, in microseconds. Never null. The provider keeps ownership, and
  /// the next call may destroy it.
  virtual TextureType* getTexture(std::uint64_t timestamp) = 0;

  void visibilityChanged(bool visible) override {
    zembrit::LogMessage(zembrit::LogLevel::Debug, "AbstractTextureProvider")
        << "visibilityChanged: " << visible;
  }
};

}  // namespace core::model
