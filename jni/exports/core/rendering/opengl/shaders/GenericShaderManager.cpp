/*
 * Frees the native GenericShaderManager behind a Java handle, which must not be passed to native
 * code again afterwards.
 */
#include "core/rendering/opengl/shaders/GenericShaderManager.h"

#include "com_quelm_core_rendering_opengl_shaders_GenericShaderManager.h"
#include "viewer/bridge/Export.h"

using core::rendering::opengl::shaders::GenericShaderManager;

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_shaders_GenericShaderManager_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<GenericShaderManager>(handle); });
}
