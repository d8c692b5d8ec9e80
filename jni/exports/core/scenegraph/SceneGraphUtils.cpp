/*
 * Detaches a node from the scene for Java and later clears the renderer's detach node. Both calls
 * start from the Java renderer, which supplies the timeline for the first and the node for the
 * second.
 */
#include "com_quelm_core_scenegraph_SceneGraphUtils.h"
#include "core/scenegraph/Detachment.h"
#include "viewer/ARRenderer.h"
#include "viewer/bridge/Export.h"
#include "viewer/scenegraph/JavaDetachment.h"

JNIEXPORT jobject JNICALL
Java_com_quelm_core_scenegraph_SceneGraphUtils_detachWithBestFacingCameraHelper(
    JNIEnv* env, jclass, jobject renderer, jobject node, jobjectArray anchors,
    jobjectArray matrices, jobject camera, jlong duration, jfloat defaultPitch) {
  return guarded(env, [&] {
    // The remaining arguments go on as raw Java references, so detachForJava does their
    // conversion. The scenegraph namespace here is not core::scenegraph, which the next export
    // uses.
    return scenegraph::detachForJava(env, peer<ARRenderer>(env, renderer)->timeline(), node,
                                     anchors, matrices, camera, duration, defaultPitch);
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneGraphUtils_clearDetachNode(
    JNIEnv* env, jclass, jobject renderer) {
  guarded(env, [&] {
    core::scenegraph::clearDetachNode(*peer<ARRenderer>(env, renderer)->detachNode());
  });
}
