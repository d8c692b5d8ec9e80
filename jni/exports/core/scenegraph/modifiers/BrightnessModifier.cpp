/*
 * Lets Java create a BrightnessModifier, set its brightness, switch it on or off and free it.
 * Unlike some modifiers of this kind, alloc takes no starting value.
 */
#include "com_quelm_core_scenegraph_modifiers_BrightnessModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::BrightnessModifier;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_modifiers_BrightnessModifier_alloc(JNIEnv* env, jclass) {
  return guarded(env, [&] { return allocPeer<BrightnessModifier>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_BrightnessModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<BrightnessModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_BrightnessModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<BrightnessModifier>(handle)->setEnabled(enabled); });
}

// Passes the number on as it is, with no range check or clamping, through the setValue that value
// modifiers use.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_BrightnessModifier_setBrightness(
    JNIEnv* env, jclass, jlong handle, jfloat brightness) {
  guarded(env, [&] { peer<BrightnessModifier>(handle)->setValue(brightness); });
}
