#pragma once

#include <jni.h>

#include <memory>

#include "core/model/MaterialBase.h"
#include "core/model/TextureBase.h"

// Textures from Java's files and bitmaps.

namespace core::rendering::renderable {

// When there is no picture, these two log why and give a texture without image data.
std::shared_ptr<model::TextureBase> textureFromPath(JNIEnv* env, jstring path, bool repeatS,
                                                    bool repeatT);
std::shared_ptr<model::TextureBase> textureFromBitmap(JNIEnv* env, jobject bitmap, bool repeatS,
                                                      bool repeatT);

bool hasImageData(const model::TextureBase& texture);

/// A default material that shows a bitmap of the radar. Empty, after logging, when the bitmap
/// cannot be read. Throws for a format other than ARGB_8888 and RGB_565.
std::shared_ptr<model::MaterialBase> getMaterial(JNIEnv* env, jobject bitmap);

}  // namespace core::rendering::renderable
