/*
 * Lets Java create a DepthMaskModifier with a starting mask flag, change that flag, switch the
 * modifier on or off and free it.
 */
#include "com_quelm_core_scenegraph_modifiers_DepthMaskModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::DepthMaskModifier;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthMaskModifier_alloc(
    JNIEnv* env, jclass, jboolean mask) {
  return guarded(env, [&] { return allocPeer<DepthMaskModifier>(mask); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthMaskModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<DepthMaskModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthMaskModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<DepthMaskModifier>(handle)->setEnabled(enabled); });
}

// Sets the value that the modifier carries, not whether it takes part. A false mask is still a
// value in its own right, so use setEnabled to switch the modifier itself off.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthMaskModifier_setDepthMask(
    JNIEnv* env, jclass, jlong handle, jboolean mask) {
  guarded(env, [&] { peer<DepthMaskModifier>(handle)->setValue(mask); });
}
