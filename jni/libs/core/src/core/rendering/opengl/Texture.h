#pragma once

#include "core/rendering/opengl/GLName.h"
#include "core/rendering/opengl/TextureBase.h"
#include "core/util/ImageData.h"

namespace core::rendering::opengl {

/// A 2D texture. Make it and fill it where a context is current; it may die anywhere.
class Texture : public TextureBase {
 public:
  Texture() = default;
  /// Unlike setMinFilter, this switches no mipmaps on.
  Texture(GLenum minFilter, GLenum magFilter, GLenum wrapS = GL_CLAMP_TO_EDGE,
          GLenum wrapT = GL_CLAMP_TO_EDGE);

  GLuint name() const override { return name_.get(); }
  GLenum textureTarget() const override { return GL_TEXTURE_2D; }
  bool hasAlpha() const override { return hasAlpha_; }
  /// Once set, it stays until pixels without alpha are uploaded.
  bool needsAlphaTest() const override { return needsAlphaTest_; }
  /// The pixels went with their context. An upload makes the texture anew.
  bool isLost() const { return name_.isLost(); }
  /// Leaves its deletion to the calling thread's context, which shares it with the one that made
  /// it.
  void adopt() { name_.adopt(); }
  /// Gives the name up without deleting it; the texture then has none.
  void abandon() noexcept { name_.abandon(); }

  /// Leaves the texture bound to the unit. An image without data only gets storage. Throws for an
  /// empty size; a format that GL cannot take is logged. Where GL can only repeat powers of two, a
  /// repeating image is scaled to such.
  void upload(GLenum unit, const util::ImageData& image);
  void upload(const util::ImageData& image) { upload(GL_TEXTURE0, image); }

  /// Storage without pixels; the size may be empty.
  void allocate(int width, int height, util::PixelFormat format);

  /// Sends the sampling state and rows without gaps to the texture, which must be bound to the
  /// active unit. The storage is reused as long as it fits.
  void uploadPixels(int width, int height, GLint internalFormat, GLenum format, GLenum type,
                    const void* pixels);

 private:
  struct Storage {
    bool operator==(const Storage&) const = default;

    int width = 0;
    int height = 0;
    GLint internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
  };

  void renewAndBind(GLenum unit);
  void noteAlpha(const util::ImageData& image);
  bool needsPowersOfTwo() const;
  void sendSamplingState() const;

  GLName name_ = GLName::generate(GLName::Kind::Texture);
  Storage storage_;
  bool hasAlpha_ = false;
  bool needsAlphaTest_ = false;
};

}  // namespace core::rendering::opengl
