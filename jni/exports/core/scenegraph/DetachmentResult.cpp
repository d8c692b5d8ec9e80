/*
 * Hands the outcome of a scene graph detachment to Java. The native DetachmentResult holds a fit
 * driver and three groups of nodes, and the getters wrap these in Java objects, with the groups
 * sharing one array builder. It can also dim its image nodes, and delete frees the result.
 */
#include "com_quelm_core_scenegraph_DetachmentResult.h"
#include "core/scenegraph/Detachment.h"
#include "viewer/bridge/Export.h"
#include "viewer/scenegraph/JNINode.h"

using core::scenegraph::DetachmentResult;
using core::scenegraph::Node;

namespace {

// Looks the class up before touching the nodes, so a missing class fails even for an empty list.
// The callback turns one native node into one Java object; three nodes give an array of three.
jobjectArray newNodeArray(JNIEnv* env, const Node::Children& nodes) {
  // The message of a failed lookup names the class as Java writes it.
  constexpr char kShownNodeClass[] = "com.quelm.player.scenegraph.JNINode";
  // Held in a local because newObjectArray receives only the raw reference, which must stay valid
  // while the array is filled.
  const LocalRef type = findClass(env, scenegraph::kNodeClass, kShownNodeClass);
  return newObjectArray(env, type.get(), nodes, [env](const auto& node) {
    // Must name the same class as the lookup above: JNI refuses to store an element that does not
    // fit the array's type.
    return newPeer(env, node, scenegraph::kNodeClass);
  });
}

}  // namespace

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_DetachmentResult_delete(JNIEnv* env, jclass,
                                                                              jlong handle) {
  guarded(env, [&] { deletePeer<DetachmentResult>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_DetachmentResult_setImageNodesDimmed(
    JNIEnv* env, jclass, jlong handle, jboolean dimmed) {
  guarded(env, [&] { peer<DetachmentResult>(handle)->setImageNodesDimmed(dimmed); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_core_scenegraph_DetachmentResult_getAABBFitDriver(
    JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] {
    return newPeer(env, peer<DetachmentResult>(handle)->aabbFitDriver,
                   "com/quelm/core/scenegraph/drivers/AABBFitDriver");
  });
}

JNIEXPORT jobjectArray JNICALL
Java_com_quelm_core_scenegraph_DetachmentResult_getHelperNodes(JNIEnv* env, jclass, jlong handle) {
  return guarded(env,
                 [&] { return newNodeArray(env, peer<DetachmentResult>(handle)->helperNodes); });
}

JNIEXPORT jobjectArray JNICALL
Java_com_quelm_core_scenegraph_DetachmentResult_getImageNodes(JNIEnv* env, jclass, jlong handle) {
  return guarded(env,
                 [&] { return newNodeArray(env, peer<DetachmentResult>(handle)->imageNodes); });
}

JNIEXPORT jobjectArray JNICALL Java_com_quelm_core_scenegraph_DetachmentResult_getBackdropNodes(
    JNIEnv* env, jclass, jlong handle) {
  return guarded(env,
                 [&] { return newNodeArray(env, peer<DetachmentResult>(handle)->backdropNodes); });
}
