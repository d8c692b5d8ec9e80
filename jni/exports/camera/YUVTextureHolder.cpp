/*
 * Lets Java create a YUVTextureHolder of a given size, hand it frames as byte arrays and free it.
 * Width and height are given at alloc; setupYUVFrame passes the bytes alone.
 */
#include "viewer/camera/YUVTextureHolder.h"

#include "com_quelm_camera_YUVTextureHolder.h"
#include "viewer/bridge/Export.h"

using camera::YUVTextureHolder;

JNIEXPORT jlong JNICALL Java_com_quelm_camera_YUVTextureHolder_alloc(JNIEnv* env, jclass,
                                                                     jint width, jint height) {
  return guarded(env, [&] { return allocPeer<YUVTextureHolder>(width, height); });
}

JNIEXPORT void JNICALL Java_com_quelm_camera_YUVTextureHolder_delete(JNIEnv* env, jclass,
                                                                     jlong handle) {
  guarded(env, [&] { deletePeer<YUVTextureHolder>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_camera_YUVTextureHolder_setupYUVFrame(JNIEnv* env, jclass,
                                                                            jlong handle,
                                                                            jbyteArray data) {
  guarded(env, [&] {
    // Must stay in scope until setupYUVFrame returns, because both pointers lead into it. For 12
    // bytes they are data and data + 12, one past the last byte.
    const ScopedBytes frame(env, data);
    peer<YUVTextureHolder>(handle)->setupYUVFrame({frame.data(), frame.data() + frame.size()});
  });
}
