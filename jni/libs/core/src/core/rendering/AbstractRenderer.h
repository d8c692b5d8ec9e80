#pragma once

#include <memory>
#include <vector>

namespace core::rendering {

class RenderQueue;

/// Draws the queues of a frame with some graphics interface.
class AbstractRenderer {
 public:
  virtual ~AbstractRenderer() = default;
  virtual void render(const std::vector<std::shared_ptr<RenderQueue>>& queues) = 0;
};

}  // namespace core::rendering
