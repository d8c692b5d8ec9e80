/*
 * Connects Java to a native RelativeRotationModifier, which carries a boolean and no rotation data
 * through this interface. Java allocates it, sets the flag through the returned handle, and calls
 * delete last.
 */
#include "com_quelm_core_scenegraph_modifiers_RelativeRotationModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::RelativeRotationModifier;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_modifiers_RelativeRotationModifier_alloc(JNIEnv* env, jclass) {
  return guarded(env, [&] { return allocPeer<RelativeRotationModifier>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_RelativeRotationModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<RelativeRotationModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_RelativeRotationModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<RelativeRotationModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_scenegraph_modifiers_RelativeRotationModifier_setRelativeRotation(
    JNIEnv* env, jclass, jlong handle, jboolean relative) {
  // What arrives is a flag and not an angle or matrix; it is stored through the same setValue call
  // that the other single-value modifiers use.
  guarded(env, [&] { peer<RelativeRotationModifier>(handle)->setValue(relative); });
}
