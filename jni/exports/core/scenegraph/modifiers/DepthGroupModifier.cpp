/*
 * Lets Java create a DepthGroupModifier with a starting group, change the group later, switch the
 * modifier on or off and free it.
 */
#include "com_quelm_core_scenegraph_modifiers_DepthGroupModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::DepthGroupModifier;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_modifiers_DepthGroupModifier_alloc(JNIEnv* env, jclass, jint group) {
  return guarded(env, [&] { return allocPeer<DepthGroupModifier>(group); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthGroupModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<DepthGroupModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthGroupModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<DepthGroupModifier>(handle)->setEnabled(enabled); });
}

// The group set here replaces the one given at alloc: after alloc with 1, a call with 2 leaves 2
// as the value. Whether the modifier is enabled is set by its own call.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_DepthGroupModifier_setDepthGroup(
    JNIEnv* env, jclass, jlong handle, jint group) {
  guarded(env, [&] { peer<DepthGroupModifier>(handle)->setValue(group); });
}
