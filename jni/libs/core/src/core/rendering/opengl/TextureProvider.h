#pragma once

#include "core/model/AbstractTextureProvider.h"
#include "core/util/Visibility.h"

namespace core::rendering::opengl {

class TextureBase;

/// Where a material gets its GL texture from, on the thread where a context is current.
class TextureProvider : public model::AbstractTextureProvider<TextureBase>,
                        public VisibilityQueueable {
 public:
  void queueVisibilityObservers(VisibilityQueue&,
                                const std::shared_ptr<scenegraph::FrameItem>&) override {}
};

}  // namespace core::rendering::opengl
