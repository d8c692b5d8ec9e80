/*
 * Lets Java create an AABBFitModifier, change its fit flag, switch it on or off and free it. The
 * modifier keeps its flag as a plain value, so setFit on the Java side becomes setValue here.
 */
#include "com_quelm_core_scenegraph_modifiers_AABBFitModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::AABBFitModifier;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_modifiers_AABBFitModifier_alloc(JNIEnv* env, jclass, jboolean fit) {
  return guarded(env, [&] { return allocPeer<AABBFitModifier>(fit); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_scenegraph_modifiers_AABBFitModifier_delete(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<AABBFitModifier>(handle); });
}

// Separate from setFit: turning the modifier off is a different request from giving it a false
// value.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_AABBFitModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<AABBFitModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_AABBFitModifier_setFit(
    JNIEnv* env, jclass, jlong handle, jboolean fit) {
  guarded(env, [&] { peer<AABBFitModifier>(handle)->setValue(fit); });
}
