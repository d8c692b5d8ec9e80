/*
 * Connects Java to a native OpacityModifier that holds a single float value. The object is built
 * with no opacity argument, so Java supplies one through setOpacity after alloc, and delete must
 * follow the last use of the handle.
 */
#include "com_quelm_core_scenegraph_modifiers_OpacityModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::OpacityModifier;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_modifiers_OpacityModifier_alloc(JNIEnv* env,
                                                                                       jclass) {
  return guarded(env, [&] { return allocPeer<OpacityModifier>(); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_scenegraph_modifiers_OpacityModifier_delete(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<OpacityModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_OpacityModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<OpacityModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_OpacityModifier_setOpacity(
    JNIEnv* env, jclass, jlong handle, jfloat opacity) {
  // The opacity reaches setValue unchanged, with no range check here, so 1.5 would be passed on as
  // 1.5.
  guarded(env, [&] { peer<OpacityModifier>(handle)->setValue(opacity); });
}
