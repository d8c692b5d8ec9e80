/*
 * Lets a Java camera class drive a native CameraRenderManager through static JNI methods. alloc
 * returns the new object as a jlong handle, the calls between turn that handle back into the
 * object, and delete ends its life, after which the handle must not be used again.
 */
#include "viewer/camera/CameraRenderManager.h"

#include "com_quelm_camera_CameraRenderManager.h"
#include "viewer/bridge/Export.h"

using camera::CameraRenderManager;

JNIEXPORT jlong JNICALL Java_com_quelm_camera_CameraRenderManager_alloc(JNIEnv* env, jclass) {
  return guarded(env, [&] { return allocPeer<CameraRenderManager>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_camera_CameraRenderManager_delete(JNIEnv* env, jclass,
                                                                        jlong handle) {
  guarded(env, [&] { deletePeer<CameraRenderManager>(handle); });
}

// The flag chooses how frames arrive: true with 640 and 480 passes {640, 480, Type::Yuv}, while
// false with the same size passes Type::External.
JNIEXPORT void JNICALL Java_com_quelm_camera_CameraRenderManager_initialize(
    JNIEnv* env, jclass, jlong handle, jboolean yuv, jint width, jint height) {
  using Type = camera::RenderInputSpec::Type;
  guarded(env, [&] {
    peer<CameraRenderManager>(handle)->initialize(
        {width, height, yuv ? Type::Yuv : Type::External});
  });
}

// Works on the object and leaves the handle allocated, so delete is still needed afterwards.
JNIEXPORT void JNICALL Java_com_quelm_camera_CameraRenderManager_cleanup(JNIEnv* env, jclass,
                                                                         jlong handle) {
  guarded(env, [&] { peer<CameraRenderManager>(handle)->cleanup(); });
}

JNIEXPORT jlong JNICALL Java_com_quelm_camera_CameraRenderManager_currentTimestamp(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  return guarded(env, [&] { return peer<CameraRenderManager>(handle)->currentTimestamp(); });
}

JNIEXPORT void JNICALL Java_com_quelm_camera_CameraRenderManager_processFrame(
    JNIEnv* env, jclass, jlong handle, jlong timestamp, jfloatArray textureMatrix) {
  guarded(env, [&] {
    // The Java array is converted inside the lambda so that a failure while reading it happens
    // under guarded.
    peer<CameraRenderManager>(handle)->processFrame(timestamp, toMatrix(env, textureMatrix));
  });
}
