/*
 * Moves the content of several targets into one new subtree that keeps their placement relative to
 * each other. The checks come first, because the later steps take nodes from their parents and do
 * not undo that. Each target then gets a helper node, an image layer and an opacity, and the
 * subtree joins the caller's node last. The result shares those opacities with the layers, so
 * later fades need no access to the tree.
 */
#include "core/scenegraph/Detachment.h"

#include <cmath>
#include <limits>

#include "core/scenegraph/drivers/ConstantDriver.h"
#include "core/scenegraph/drivers/TransformTransitionDriver.h"
#include "ostrium/geom/Transform.h"
#include "ostrium/log/Failure.h"

namespace core::scenegraph {
namespace {

using namespace zembrit::geom;
using Opacity = DetachmentResult::Opacity;

// Both are drawn after the camera image and before any content.
constexpr int kBackdropPass = 150;
constexpr int kImagePass = 160;

constexpr float kBackdropScale = 1.2f;
constexpr float kBackdropOffset = -0.03f;
// Fractions of the flight.
constexpr float kBackdropDelay = 0.8f;
// Delay and fade add up to 1, so that the fade ends together with the flight. Change them as a
// pair.
constexpr float kBackdropFade = 0.2f;

constexpr float kDimmedOpacity = 0.5f;
// Microseconds.
constexpr std::uint64_t kDimDelay = 100'000;
constexpr std::uint64_t kDimDuration = 200'000;

// Must run before any node is moved. Content that holds `node` would end up below itself, a cycle
// that a walk over the tree could not leave. The content pointers must not be null.
void checkDetachable(const std::shared_ptr<Node>& node,
                     const std::vector<DetachmentHelper>& helpers) {
  if (helpers.empty()) {
    throwLoggedRuntimeError("detachWithBestFacingCameraHelper: detachmentHelpers cannot be empty");
  }
  if (!node) throwLoggedRuntimeError("detachWithBestFacingCameraHelper: the node is null");
  for (const DetachmentHelper& helper : helpers) {
    for (const auto& content : helper.nodes) {
      if (!content->contains(*node)) continue;
      throwLoggedRuntimeError("detachWithBestFacingCameraHelper: cannot move a node below itself");
    }
  }
}

std::shared_ptr<Node> addLayer(Node& parent, int pass, const std::shared_ptr<Opacity>& opacity) {
  auto layer = std::make_shared<Node>();
  layer->setModifiers({std::make_shared<modifiers::RenderPassModifier>(pass),
                       std::make_shared<modifiers::DepthMaskModifier>(false), opacity});
  parent.addChild(layer);
  return layer;
}

std::shared_ptr<Node> addBackdrop(Node& image, std::uint64_t duration,
                                  animation::Timeline& timeline) {
  const auto share = [duration](float fraction) {
    return static_cast<std::uint64_t>(static_cast<float>(duration) * fraction);
  };
  const auto opacity = std::make_shared<Opacity>(timeline, 0);
  // For a flight of 1,000,000 microseconds the backdrop waits 800,000 and then fades in over
  // 200,000. With a duration of 0 both are 0.
  opacity->animatedValue().animateTo(1, share(kBackdropFade), share(kBackdropDelay));

  auto backdrop = addLayer(image, kBackdropPass, opacity);
  // The scale applies first, so the shift is not scaled: the point (0.5, 0.5, 0) goes to (0.6,
  // 0.6, -0.03).
  backdrop->setDrivers({std::make_shared<drivers::ConstantDriver>(
      translationMatrix(0, 0, kBackdropOffset) * scaleMatrix(kBackdropScale, kBackdropScale, 1))});
  return backdrop;
}

// A frame multiplies the drivers in list order, so the fit is the left factor and the flight the
// right one. Without a duration the fit stands alone from the first frame.
Node::Drivers fitNodeDrivers(const std::shared_ptr<DriverBase>& fit, const Eigen::Matrix4f& from,
                             std::uint64_t duration) {
  if (duration == 0) return {fit};
  const auto flight = std::make_shared<drivers::TransformTransitionDriver>();
  flight->start(from, duration);
  return {fit, flight};
}

}  // namespace

void DetachmentResult::showImageNodes() const {
  for (const auto& opacity : imageOpacities) opacity->animatedValue().animateTo(1, 0, 0);
}

// The targets are absolute, not factors of the current value: a layer still at 0 rises to 0.5 when
// dimmed and to 1 when undimmed. The change is complete 300,000 microseconds after the call.
void DetachmentResult::setImageNodesDimmed(bool dimmed) const {
  for (const auto& opacity : imageOpacities) {
    opacity->animatedValue().animateTo(dimmed ? kDimmedOpacity : 1, kDimDuration, kDimDelay);
  }
}

int chooseBestFacingHelper(const std::vector<DetachmentHelper>& helpers) {
  // Starting at 0 gives a valid index even when no angle compares as smaller. A zero axis yields
  // NaN, which fails the comparison below.
  int best = helpers.empty() ? -1 : 0;
  float smallest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < helpers.size(); ++i) {
    const Eigen::Vector4f zAxis = helpers[i].matrix.col(2);
    // This is the angle to the camera's +z, which points back at the viewer. Dividing by the
    // length takes out the scale: (0, 0, 2, 0) gives 0, and (1, 0, 1, 0) about 0.785.
    const float angle = std::acos(zAxis.z() / zAxis.norm());
    if (angle < smallest) {
      smallest = angle;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::shared_ptr<Node> makeHelperNode(const std::shared_ptr<Node>& parent,
                                     const Node::Children& nodes, const Eigen::Matrix4f& matrix) {
  auto helper = std::make_shared<Node>();
  // The best target's relative matrix is the identity but for rounding, so its helper node goes
  // without a driver.
  if (!isNearlyIdentity(matrix)) {
    helper->setDrivers({std::make_shared<drivers::ConstantDriver>(matrix)});
  }
  for (const auto& content : nodes) {
    content->removeFromParent();
    helper->addChild(content);
  }
  parent->addChild(helper);
  return helper;
}

DetachmentResult detachWithBestFacingCameraHelper(
    const std::shared_ptr<Node>& node, const std::vector<DetachmentHelper>& helpers,
    const std::shared_ptr<Camera>& camera, float fitDistance, drivers::Orientation orientation,
    std::uint64_t duration, animation::Timeline& timeline, float defaultPitch) {
  checkDetachable(node, helpers);
  const DetachmentHelper& best = helpers[chooseBestFacingHelper(helpers)];
  // Turns camera-space poses into poses relative to the best target. With unrotated targets at (0,
  // 0, -2), the best, and (1, 0, -2), the second one lands at (1, 0, 0). The best matrix must be
  // invertible.
  const Eigen::Matrix4f cameraToBest = inverted(best.matrix);

  DetachmentResult result;
  result.aabbFitDriver =
      std::make_shared<drivers::AABBFitDriver>(camera, fitDistance, orientation, timeline);
  result.aabbFitDriver->setDefaultPitch(defaultPitch);
  const auto fitNode =
      std::make_shared<Node>(fitNodeDrivers(result.aabbFitDriver, best.matrix, duration));

  for (const DetachmentHelper& helper : helpers) {
    const auto helperNode = makeHelperNode(fitNode, helper.nodes, cameraToBest * helper.matrix);
    const auto opacity = std::make_shared<Opacity>(timeline, 0);
    const auto image = addLayer(*helperNode, kImagePass, opacity);
    result.helperNodes.push_back(helperNode);
    result.imageNodes.push_back(image);
    result.imageOpacities.push_back(opacity);
    // Compares addresses, not matrices, so exactly one target gets a backdrop even when two have
    // equal poses. `best` must therefore stay a reference into `helpers`.
    result.backdropNodes.push_back(&helper == &best ? addBackdrop(*image, duration, timeline)
                                                    : nullptr);
  }

  result.root = std::make_shared<Node>();
  result.root->addChild(fitNode);
  // Joining last means that a frame finds the subtree below `node` either whole or not at all. The
  // content has already left its old place by then.
  node->addChild(result.root);
  return result;
}

// Takes off each child, whoever added it, so anything else that hangs directly on `node` goes too.
void clearDetachNode(const Node& node) {
  for (const auto& child : node.children()) child->removeFromParent();
}

}  // namespace core::scenegraph
