/*
 * Connects Java to a native PickableModifier whose value is one boolean. The handle from alloc
 * identifies the object in the later calls and is invalid once delete has run.
 */
#include "com_quelm_core_scenegraph_modifiers_PickableModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::PickableModifier;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_modifiers_PickableModifier_alloc(JNIEnv* env,
                                                                                        jclass) {
  return guarded(env, [&] { return allocPeer<PickableModifier>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_PickableModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<PickableModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_PickableModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<PickableModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_PickableModifier_setPickable(
    JNIEnv* env, jclass, jlong handle, jboolean pickable) {
  // Pickable is the value the modifier carries, while setEnabled switches the modifier itself;
  // passing false here is therefore not the same as disabling the modifier.
  guarded(env, [&] { peer<PickableModifier>(handle)->setValue(pickable); });
}
