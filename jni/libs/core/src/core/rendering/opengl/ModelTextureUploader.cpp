/*
 * Two checks spare work: an unchanged timestamp skips the source, and an unchanged serial skips
 * the upload.
 */
#include "core/rendering/opengl/ModelTextureUploader.h"

namespace core::rendering::opengl {
namespace {

GLenum glFilter(model::Texture::Filter filter) {
  return filter == model::Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
}

GLenum glWrap(bool repeats) {
  return repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

std::unique_ptr<Texture> upload(const model::Texture& picture) {
  auto texture =
      std::make_unique<Texture>(glFilter(picture.minFilter_), glFilter(picture.magFilter_),
                                glWrap(picture.repeatS_), glWrap(picture.repeatT_));
  if (picture.image_ && picture.image_->byteCount() != 0) texture->upload(*picture.image_);
  return texture;
}

}  // namespace

TextureBase* ModelTextureUploader::getTexture(std::uint64_t timestamp) {
  // A lost texture fails here, so it is made anew even for a timestamp already served. The first
  // call also passes on to the source when its timestamp is 0, the initial value of
  // `lastTimestamp_`.
  const bool isUploaded = texture_ && !texture_->isLost();
  if (isUploaded && timestamp == lastTimestamp_) return texture_.get();
  lastTimestamp_ = timestamp;

  // The source must return a picture, as the result is dereferenced unchecked.
  const model::Texture& picture = *provider_->getTexture(timestamp);
  // A new timestamp with the same serial keeps the GL texture. Replacing it ends the life of the
  // pointer returned before.
  if (!isUploaded || picture.serial() != lastSerial_) {
    texture_ = upload(picture);
    lastSerial_ = picture.serial();
  }
  return texture_.get();
}

}  // namespace core::rendering::opengl
