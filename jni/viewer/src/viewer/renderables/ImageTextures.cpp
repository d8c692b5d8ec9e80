/*
 * Turns Java's files and bitmaps into textures and materials. The two texture functions do their
 * reading under guarded and fall back to a texture without image data, so their callers get an
 * object even when there is no picture; hasImageData tells the two outcomes apart. getMaterial
 * reads without that guard, so what copyBitmap throws reaches its caller, and a null image gives a
 * null material.
 */
#include "viewer/renderables/ImageTextures.h"

#include "core/model/GifTexture.h"
#include "core/model/ImageTextureLoader.h"
#include "viewer/bridge/Bitmaps.h"
#include "viewer/bridge/Guard.h"
#include "viewer/bridge/Strings.h"

namespace core::rendering::renderable {
namespace {

using ::util::jni::copyBitmap;
using ::util::jni::guarded;
using zembrit::LogLevel;

constexpr char kTextureTag[] = "TextureJNI";

}  // namespace

std::shared_ptr<model::TextureBase> textureFromPath(JNIEnv* env, jstring path, bool repeatS,
                                                    bool repeatT) {
  const std::string name = guarded(env, [&] { return ::util::jni::toString(env, path); });
  auto texture =
      guarded(env, [&] { return model::loadImageTextureFromPath(name, repeatS, repeatT); });
  if (texture) return texture;
  zembrit::LogMessage(LogLevel::Debug, kTextureTag) << "allocWithPath: " << name << " failed";
  return std::make_shared<model::Texture>();
}

std::shared_ptr<model::TextureBase> textureFromBitmap(JNIEnv* env, jobject bitmap, bool repeatS,
                                                      bool repeatT) {
  // The image stays empty when the copy fails, which the next line turns into the texture without
  // data.
  auto image = guarded(env, [&] { return copyBitmap(env, bitmap, LogLevel::Debug, kTextureTag); });
  if (!image) return std::make_shared<model::Texture>();
  return std::make_shared<model::Texture>(std::move(image), repeatS, repeatT);
}

bool hasImageData(const model::TextureBase& texture) {
  if (const auto* still = dynamic_cast<const model::Texture*>(&texture)) {
    return still->image_ != nullptr;
  }
  // An animated picture counts by its type alone, with no look at its frames. A texture of a third
  // kind counts as having no data.
  return dynamic_cast<const model::GifTexture*>(&texture) != nullptr;
}

std::shared_ptr<model::MaterialBase> getMaterial(JNIEnv* env, jobject bitmap) {
  auto image = copyBitmap(env, bitmap, LogLevel::Error, "RadarRenderableJNI");
  if (!image) return nullptr;
  auto material = std::make_shared<model::MaterialBase>();
  material->texture_ = std::make_shared<model::Texture>(std::move(image));
  return material;
}

}  // namespace core::rendering::renderable
