#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "core/scenegraph/AbstractRenderable.h"

namespace core::rendering::renderable {

/// A busy indicator: shows another renderable scaled, and turning clockwise about z once in two
/// seconds. It goes by the wall clock, so all throbbers turn in step.
class ThrobberRenderable : public AbstractRenderable {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// Throws when `inner` is empty.
  ThrobberRenderable(std::shared_ptr<AbstractRenderable> inner, float scale,
                     Clock now = std::chrono::system_clock::now);
  ~ThrobberRenderable() override { releaseNested(std::move(inner_)); }

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  /// Neither scaled nor turned.
  scenegraph::AABB aabb(const Frame::Parameters& parameters,
                        const Frame::Item& item) const override {
    return nestedAABB(inner_, parameters, item);
  }
  void render(const Frame::Parameters&, const Frame::Item&) override {}
  void reset() override { resetNested(inner_); }
  std::vector<std::shared_ptr<AbstractRenderable>> shownRenderables() const override {
    return {inner_};
  }

 private:
  // Set once; moved out only as the throbber dies.
  std::shared_ptr<AbstractRenderable> inner_;
  const float scale_;
  const Clock now_;
};

}  // namespace core::rendering::renderable
