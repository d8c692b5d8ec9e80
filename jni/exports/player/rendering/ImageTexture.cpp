/*
 * Creates native textures for Java from an image path or a bitmap, and lets Java ask whether a
 * texture has image data. Both ways of creating one yield a handle that is later read and released
 * as TextureBase, so the calling code need not remember which source was used.
 */
#include "com_quelm_player_rendering_ImageTexture.h"
#include "viewer/bridge/Export.h"
#include "viewer/renderables/ImageTextures.h"

using namespace core::rendering::renderable;
using core::model::TextureBase;

JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_ImageTexture_allocWithPath(
    JNIEnv* env, jclass, jstring path, jboolean repeatS, jboolean repeatT) {
  // The factory function already builds the texture, so newHandle wraps the finished result, where
  // allocPeer would construct an object itself.
  return guarded(env, [&] { return newHandle(textureFromPath(env, path, repeatS, repeatT)); });
}

JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_ImageTexture_allocWithBitmap(
    JNIEnv* env, jclass, jobject bitmap, jboolean repeatS, jboolean repeatT) {
  return guarded(env, [&] { return newHandle(textureFromBitmap(env, bitmap, repeatS, repeatT)); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_player_rendering_ImageTexture_hasImageData(JNIEnv* env,
                                                                                     jclass,
                                                                                     jlong handle) {
  // The peer is dereferenced before the call, so the handle must still refer to a live texture.
  return guarded(env, [&] { return hasImageData(*peer<TextureBase>(handle)); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ImageTexture_delete(JNIEnv* env, jclass,
                                                                           jlong handle) {
  guarded(env, [&] { deletePeer<TextureBase>(handle); });
}
