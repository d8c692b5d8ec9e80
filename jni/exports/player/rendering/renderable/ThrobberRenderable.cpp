/*
 * Lets Java wrap an existing renderable in a native ThrobberRenderable with a given scale. The
 * inner renderable must exist first, since it is a constructor argument and cannot be replaced
 * through this interface.
 */
#include "core/rendering/renderable/ThrobberRenderable.h"

#include "com_quelm_player_rendering_renderable_ThrobberRenderable.h"
#include "viewer/bridge/Export.h"

using core::rendering::AbstractRenderable;
using core::rendering::renderable::ThrobberRenderable;

JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_renderable_ThrobberRenderable_alloc(
    JNIEnv* env, jclass, jobject inner, jfloat scale) {
  return guarded(env, [&] {
    // The inner object is fetched with peer, whereas the reset below uses optionalPeer and tests
    // the result.
    return allocPeer<ThrobberRenderable>(peer<AbstractRenderable>(env, inner), scale);
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_ThrobberRenderable_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<ThrobberRenderable>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_ThrobberRenderable_reset(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] {
    // An empty lookup turns reset into a no-op.
    if (const auto renderable = optionalPeer<ThrobberRenderable>(handle)) renderable->reset();
  });
}
