#pragma once

#include "core/rendering/AbstractRenderer.h"

namespace core::rendering::opengl {

class Renderer : public AbstractRenderer {
 public:
  /// Clears what each queue asks for, to the values that GL holds, and draws it. Throws without a
  /// current context.
  void render(const std::vector<std::shared_ptr<RenderQueue>>& queues) override;
};

}  // namespace core::rendering::opengl
