/*
 * Gives Java a handle to a native MaterialModifier and forwards each material property to it. The
 * material name is supplied once, at construction, and no later call here changes it. Properties
 * are set one at a time, so a full material takes several calls between alloc and delete.
 */
#include "core/scenegraph/modifiers/MaterialModifier.h"

#include "com_quelm_core_scenegraph_modifiers_MaterialModifier.h"
#include "viewer/bridge/Export.h"

using core::model::TextureBase;
using core::scenegraph::modifiers::MaterialModifier;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_alloc(
    JNIEnv* env, jclass, jstring materialName) {
  // The Java string is converted inside the guarded body, so conversion and construction run under
  // the same guard.
  return guarded(env, [&] { return allocPeer<MaterialModifier>(toString(env, materialName)); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<MaterialModifier>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<MaterialModifier>(handle)->setEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setAmbientColor(
    JNIEnv* env, jclass, jlong handle, jfloat r, jfloat g, jfloat b, jfloat a) {
  // The four floats are packed in r, g, b, a order; since they share a type, a swapped pair would
  // still compile.
  guarded(env, [&] { peer<MaterialModifier>(handle)->setAmbientColor({r, g, b, a}); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setDiffuseColor(
    JNIEnv* env, jclass, jlong handle, jfloat r, jfloat g, jfloat b, jfloat a) {
  guarded(env, [&] { peer<MaterialModifier>(handle)->setDiffuseColor({r, g, b, a}); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setSpecularColor(
    JNIEnv* env, jclass, jlong handle, jfloat r, jfloat g, jfloat b, jfloat a) {
  guarded(env, [&] { peer<MaterialModifier>(handle)->setSpecularColor({r, g, b, a}); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setOpacity(
    JNIEnv* env, jclass, jlong handle, jfloat opacity) {
  // Opacity is passed on as given, with no clamping at this level, and is separate from the alpha
  // components of the three colors.
  guarded(env, [&] { peer<MaterialModifier>(handle)->setOpacity(opacity); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setShininess(
    JNIEnv* env, jclass, jlong handle, jfloat shininess) {
  guarded(env, [&] { peer<MaterialModifier>(handle)->setShininess(shininess); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setUseBlending(
    JNIEnv* env, jclass, jlong handle, jboolean blending) {
  // This wrapper sets the blending flag alone; the opacity and color wrappers do not touch it, so
  // Java sets it with its own call.
  guarded(env, [&] { peer<MaterialModifier>(handle)->setUseBlending(blending); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setUseLighting(
    JNIEnv* env, jclass, jlong handle, jboolean lighting) {
  guarded(env, [&] { peer<MaterialModifier>(handle)->setUseLighting(lighting); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_modifiers_MaterialModifier_setTexture(
    JNIEnv* env, jclass, jlong handle, jobject texture) {
  guarded(env, [&] {
    // The texture comes in as a Java object rather than a handle, so env is needed to find its
    // native peer, which is typed as the base class TextureBase.
    peer<MaterialModifier>(handle)->setTexture(optionalPeer<TextureBase>(env, texture));
  });
}
