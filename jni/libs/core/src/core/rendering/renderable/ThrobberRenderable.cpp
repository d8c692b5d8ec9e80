/*
 * Wraps a renderable and, each time it is queued, derives an angle from the clock and queues the
 * inner one with a scaled and turned world matrix.
 */
#include "core/rendering/renderable/ThrobberRenderable.h"

#include <numbers>

#include "ostrium/geom/Transform.h"
#include "ostrium/log/Failure.h"

namespace core::rendering::renderable {
namespace {

constexpr int kMillisecondsPerTurn = 2000;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

float angleAt(std::chrono::system_clock::time_point time) {
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  // The remainder is taken in integers, as a float cannot hold the milliseconds since the epoch
  // exactly. The angle falls with time: 500 ms into a turn it is 2π - π/2 = 3π/2.
  const auto phase = static_cast<float>(milliseconds % kMillisecondsPerTurn);
  return kTurn - phase * (kTurn / kMillisecondsPerTurn);
}

}  // namespace

ThrobberRenderable::ThrobberRenderable(std::shared_ptr<AbstractRenderable> inner, float scale,
                                       Clock now)
    : inner_(std::move(inner)), scale_(scale), now_(std::move(now)) {
  if (!inner_) throwLoggedRuntimeError("ThrobberRenderable: no renderable to show");
}

void ThrobberRenderable::queueForRendering(RenderQueue& queue,
                                           const std::shared_ptr<Frame::Item>& item) {
  using namespace zembrit::geom;
  // The item is shared, so the turn goes into a copy.
  const auto turned = std::make_shared<Frame::Item>(*item);
  // Multiplied from the right, so the inner renderable turns about its own origin before the world
  // matrix places it.
  turned->world *= scaleMatrix(scale_) * rotationMatrix(Axis::Z, angleAt(now_()));
  queueNested(queue, inner_, turned);
}

}  // namespace core::rendering::renderable
