/*
 * Fills a 2D texture with an image, or gives it bare storage. Both ways pick a GL format, renew a
 * name that was lost, bind it and end in uploadPixels, which allocates only when the size or
 * format differs from that of the last allocation. An upload also looks for alpha in the pixels,
 * and may send a scaled copy while the size recorded is that of the original.
 */
#include "core/rendering/opengl/Texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <optional>

#include "core/rendering/opengl/TexturePixels.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace core::rendering::opengl {
namespace {

using util::PixelFormat;

struct GLFormat {
  GLint internalFormat;
  GLenum format;
  GLenum type = GL_UNSIGNED_BYTE;
};

// The X formats take the GL format of the named ones with as many channels. An empty result makes
// the callers return before any pixels or storage are sent.
std::optional<GLFormat> selectFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGBA8888:
    case PixelFormat::X8X8X8X8:
      return GLFormat{GL_RGBA, GL_RGBA};
    case PixelFormat::RGB888:
    case PixelFormat::X8X8X8:
      return GLFormat{GL_RGB, GL_RGB};
    case PixelFormat::LA88:
    case PixelFormat::X8X8:
      return GLFormat{GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA};
    case PixelFormat::X8:
      return GLFormat{GL_LUMINANCE, GL_LUMINANCE};
    case PixelFormat::A8:
      return GLFormat{GL_ALPHA, GL_ALPHA};
    case PixelFormat::BGRA8888:
      return GLFormat{GL_RGBA, GL_BGRA_EXT};
    case PixelFormat::RGB565:
      return GLFormat{GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PixelFormat::RGBA4444:
      return GLFormat{GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    default:
      zembrit::LogMessage(zembrit::LogLevel::Error)
          << "Unable to select OpenGL pixel format (" << static_cast<int>(format) << ")";
      return std::nullopt;
  }
}

}  // namespace

Texture::Texture(GLenum minFilter, GLenum magFilter, GLenum wrapS, GLenum wrapT) {
  minFilter_ = minFilter;
  magFilter_ = magFilter;
  wrapS_ = wrapS;
  wrapT_ = wrapT;
}

void Texture::upload(GLenum unit, const util::ImageData& image) {
  // Binding comes before the checks, so the texture is bound even when the size then throws or the
  // format has no GL counterpart.
  renewAndBind(unit);
  if (image.width <= 0 || image.height <= 0) {
    throwLoggedRuntimeError("Unable to create texture with invalid dimensions (width or height 0)");
  }
  recordSize(image.width, image.height);
  const auto gl = selectFormat(image.format);
  if (!gl) return;

  std::optional<util::ImageData> resized;
  // Without data there is nothing to examine or scale, and the alpha flags keep their values.
  if (image.data) {
    noteAlpha(image);
    if (needsPowersOfTwo()) resized = resizedToPowersOfTwo(image);
  }
  const util::ImageData& sent = resized ? *resized : image;
  uploadPixels(sent.width, sent.height, gl->internalFormat, gl->format, gl->type, sent.data);
}

void Texture::allocate(int width, int height, PixelFormat format) {
  const auto gl = selectFormat(format);
  if (!gl) return;
  renewAndBind(GL_TEXTURE0);
  recordSize(width, height);
  // There are no pixels to examine, so the format decides. The flag is only ever raised here: a 0
  // by 0 RGBA8888 allocation leaves it as it was.
  hasAlpha_ |= format == PixelFormat::BGRA8888 ||
               (format == PixelFormat::RGBA8888 && width != 0 && height != 0);
  uploadPixels(width, height, gl->internalFormat, gl->format, gl->type, nullptr);
}

void Texture::uploadPixels(int width, int height, GLint internalFormat, GLenum format, GLenum type,
                           const void* pixels) {
  const auto context = GLContext::requireCurrent();
  sendSamplingState();

  // Rows come without gaps, but GL may expect them padded. An RGB row of 5 pixels has 15 bytes,
  // and at an alignment of 4 GL would step 16. The context's own value is put back below.
  const int alignment = context->unpackAlignment();
  context->setUnpackAlignment(1);
  // With equal storage and null pixels neither branch runs, and the old contents stay.
  if (const Storage needed{width, height, internalFormat, format, type}; needed != storage_) {
    storage_ = needed;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, pixels);
  } else if (pixels) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, type, pixels);
  }
  context->setUnpackAlignment(alignment);

  // The smaller levels are derived from level 0, so they have to be made after it has changed.
  if (mipmapsEnabled_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::renewAndBind(GLenum unit) {
  // A renewed name has no storage yet. Were the old record kept, an image of the same size would
  // go to glTexSubImage2D, which fails without storage.
  if (name_.renewIfLost()) storage_ = {};
  bind(unit);
}

void Texture::noteAlpha(const util::ImageData& image) {
  const AlphaContent alpha = analyzeAlpha(image);
  hasAlpha_ = alpha != AlphaContent::None;
  needsAlphaTest_ = hasAlpha_ && (needsAlphaTest_ || alpha == AlphaContent::WithHoles);
}

// Without the extension, a texture that repeats in either direction draws black unless both of its
// sides are powers of two.
bool Texture::needsPowersOfTwo() const {
  return (wrapS_ != GL_CLAMP_TO_EDGE || wrapT_ != GL_CLAMP_TO_EDGE) &&
         !GLContext::isExtensionSupported("GL_OES_texture_npot");
}

void Texture::sendSamplingState() const {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter_));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter_));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapS_));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapT_));
  if (mipmapsEnabled_) glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
}

}  // namespace core::rendering::opengl
