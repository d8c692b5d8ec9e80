/*
 * Frees or resets a native renderable through its AbstractRenderable type, without needing to know
 * the concrete class.
 */
#include "core/scenegraph/AbstractRenderable.h"

#include "com_quelm_core_rendering_AbstractRenderable.h"
#include "viewer/bridge/Export.h"

using core::rendering::AbstractRenderable;

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_AbstractRenderable_delete(JNIEnv* env, jclass,
                                                                               jlong handle) {
  guarded(env, [&] { deletePeer<AbstractRenderable>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_AbstractRenderable_reset(JNIEnv* env, jclass,
                                                                              jlong handle) {
  guarded(env, [&] {
    // The lookup may yield nothing, and then reset does nothing. Using peer here would drop that
    // allowance for a handle with no object.
    if (const auto renderable = optionalPeer<AbstractRenderable>(handle)) renderable->reset();
  });
}
