/*
 * Connects Java to a native RenderPassModifier whose pass is fixed when it is created. There is no
 * setter for the pass here, so using another pass means allocating another modifier and deleting
 * the old one.
 */
#include "com_quelm_core_scenegraph_modifiers_RenderPassModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::RenderPassModifier;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_modifiers_RenderPassModifier_alloc(JNIEnv* env, jclass, jint pass) {
  // The pass number goes to the constructor as a plain integer, with no range check at this level.
  return guarded(env, [&] { return allocPeer<RenderPassModifier>(pass); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_RenderPassModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<RenderPassModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_RenderPassModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<RenderPassModifier>(handle)->setEnabled(enabled); });
}
