/*
 * Lets Java create an AnchorModifier and adjust how it works through its handle. alloc takes no
 * arguments, so target size, the treatment of flat things and clamping on screen keep their
 * defaults until the matching setter is called. The setters do not depend on one another here and
 * can be called in any order between alloc and delete.
 */
#include "core/scenegraph/modifiers/AnchorModifier.h"

#include "com_quelm_core_scenegraph_modifiers_AnchorModifier.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::AnchorModifier;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_modifiers_AnchorModifier_alloc(JNIEnv* env,
                                                                                      jclass) {
  return guarded(env, [&] { return allocPeer<AnchorModifier>(); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_scenegraph_modifiers_AnchorModifier_delete(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<AnchorModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_AnchorModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<AnchorModifier>(handle)->setEnabled(enabled); });
}

// Width and height go over in one call, so the modifier never sees a new width paired with an old
// height.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_AnchorModifier_setTargetSize(
    JNIEnv* env, jclass, jlong handle, jfloat width, jfloat height) {
  guarded(env, [&] { peer<AnchorModifier>(handle)->setTargetSize(width, height); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_AnchorModifier_setStickUpFlatThings(
    JNIEnv* env, jclass, jlong handle, jboolean stickUp) {
  guarded(env, [&] { peer<AnchorModifier>(handle)->setStickUpFlatThings(stickUp); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_AnchorModifier_setClampSizeOnScreen(
    JNIEnv* env, jclass, jlong handle, jboolean clamp) {
  guarded(env, [&] { peer<AnchorModifier>(handle)->setClampSizeOnScreen(clamp); });
}
