/*
 * Carries a detachment from Java's arguments to the core and back: toHelpers pairs the anchors
 * with their poses, the core does the work, and the result is wrapped in a Java peer.
 */
#include "viewer/scenegraph/JavaDetachment.h"

#include "core/scenegraph/Detachment.h"
#include "viewer/bridge/ObjectArrays.h"

namespace scenegraph {
namespace {

using namespace core::scenegraph;
using namespace util::jni;

std::vector<DetachmentHelper> toHelpers(JNIEnv* env, jobjectArray anchors, jobjectArray matrices) {
  const auto nodes = toPeers<Node>(env, anchors);
  // Checked before the loop, which reads one pose for each anchor by index.
  checkedLength(env, matrices, nodes.size());
  std::vector<DetachmentHelper> helpers;
  for (const auto& anchor : nodes) {
    // The count of helpers made so far is the index of the current anchor: the third one finds two
    // helpers and reads matrix 2.
    const auto index = static_cast<jsize>(helpers.size());
    // The reference ends with each round, so a long array does not fill the table of local
    // references.
    const LocalRef pose(env, static_cast<jfloatArray>(env->GetObjectArrayElement(matrices, index)));
    helpers.push_back({toMatrix(env, pose.get()), anchor->children()});
  }
  return helpers;
}

}  // namespace

jobject detachForJava(JNIEnv* env, core::animation::Timeline& timeline, jobject node,
                      jobjectArray anchors, jobjectArray matrices, jobject camera, jlong duration,
                      jfloat defaultPitch) {
  using core::scenegraph::drivers::AABBFitDriver;
  using core::scenegraph::drivers::Orientation;
  const auto result = std::make_shared<DetachmentResult>(detachWithBestFacingCameraHelper(
      peer<Node>(env, node), toHelpers(env, anchors, matrices), optionalPeer<Camera>(env, camera),
      AABBFitDriver::kDefaultDistance, Orientation::Upright, static_cast<std::uint64_t>(duration),
      timeline, defaultPitch));
  result->showImageNodes();
  return newPeer(env, result, "com/quelm/core/scenegraph/DetachmentResult");
}

}  // namespace scenegraph
