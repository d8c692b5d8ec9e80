/*
 * Connects Java to a native SizeModifier that is driven by a single float. Java receives a handle
 * from alloc, passes it to each later call, and gives it up with delete. The modifier is
 * constructed without a size, so the size comes from a separate setSize call.
 */
#include "com_quelm_core_scenegraph_modifiers_SizeModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::modifiers::SizeModifier;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_modifiers_SizeModifier_alloc(JNIEnv* env,
                                                                                    jclass) {
  return guarded(env, [&] { return allocPeer<SizeModifier>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_SizeModifier_delete(JNIEnv* env,
                                                                                    jclass,
                                                                                    jlong handle) {
  guarded(env, [&] { deletePeer<SizeModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_SizeModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<SizeModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_SizeModifier_setSize(JNIEnv* env,
                                                                                     jclass,
                                                                                     jlong handle,
                                                                                     jfloat size) {
  // One number is all that is passed, so width and height cannot be given separately through this
  // call; it is forwarded without a check for zero or negative sizes.
  guarded(env, [&] { peer<SizeModifier>(handle)->setValue(size); });
}
