/*
 * Exposes the native FocusableModifier to Java over JNI. Creation returns a jlong handle that the
 * Java side keeps and passes to the setters, and delete ends that handle's life, so it must be the
 * last call made with it.
 */
#include "com_quelm_core_scenegraph_modifiers_FocusableModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::FocusableModifier;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_modifiers_FocusableModifier_alloc(JNIEnv* env, jclass) {
  return guarded(env, [&] { return allocPeer<FocusableModifier>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_FocusableModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<FocusableModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_FocusableModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<FocusableModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_FocusableModifier_setFocusable(
    JNIEnv* env, jclass, jlong handle, jboolean focusable) {
  // The focusable flag is the modifier's stored value, hence setValue; it is independent of the
  // switch that setEnabled flips.
  guarded(env, [&] { peer<FocusableModifier>(handle)->setValue(focusable); });
}
