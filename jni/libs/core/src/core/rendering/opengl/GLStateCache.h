#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <vector>

namespace core::rendering::opengl {

/// The part of a GLContext that drops GL calls which would change nothing, so that every draw can
/// set all the state it needs. GL is read once, by the constructor: a change made past the cache
/// must be undone, or the cache lies. Only for the thread where the context is current.
class GLStateCache {
 public:
  void setPackAlignment(int bytes);
  void setUnpackAlignment(int bytes);
  int unpackAlignment() const { return unpackAlignment_; }

  void bindFramebuffer(GLuint name);
  void bindRenderbuffer(GLuint name);
  /// For GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER.
  void bindBuffer(GLenum target, GLuint name);
  void activeTexture(GLenum unit);
  /// Also makes `unit` the active one.
  void bindTexture(GLenum unit, GLenum target, GLuint name);
  void useProgram(GLuint program);
  /// Unbinds everything but the program.
  void resetBindings();

  void setBlendEnabled(bool enabled) { blend_.set(enabled); }
  void setCullFaceEnabled(bool enabled) { cullFace_.set(enabled); }
  void setDepthTestEnabled(bool enabled) { depthTest_.set(enabled); }
  void setDitherEnabled(bool enabled) { dither_.set(enabled); }
  void setPolygonOffsetFillEnabled(bool enabled) { polygonOffsetFill_.set(enabled); }
  void setSampleAlphaToCoverageEnabled(bool enabled) { sampleAlphaToCoverage_.set(enabled); }
  void setSampleCoverageEnabled(bool enabled) { sampleCoverage_.set(enabled); }
  void setScissorTestEnabled(bool enabled) { scissorTest_.set(enabled); }
  void setStencilTestEnabled(bool enabled) { stencilTest_.set(enabled); }

  void blendEquation(GLenum mode);
  void blendEquationSeparate(GLenum rgb, GLenum alpha);
  void blendFunc(GLenum source, GLenum destination);
  void blendFuncSeparate(GLenum sourceRgb, GLenum destinationRgb, GLenum sourceAlpha,
                         GLenum destinationAlpha);
  void depthFunc(GLenum function);
  void depthMask(bool writes);
  void cullFace(GLenum mode);
  void frontFace(GLenum mode);
  void colorMask(bool red, bool green, bool blue, bool alpha);
  void lineWidth(float width);

  void enableVertexAttribArray(GLuint index);
  /// Always reaches GL.
  void disableVertexAttribArray(GLuint index);

 protected:
  GLStateCache();
  ~GLStateCache() = default;

  // GL unbinds what is deleted, and hands its name out again.
  void forgetFramebuffer(GLuint name);
  void forgetRenderbuffer(GLuint name);
  void forgetVertexBufferObject(GLuint name);
  void forgetTexture(GLuint name);
  void forgetShaderProgram(GLuint name);

  /// Makes all other caches distrust their texture bindings. The camera's textures are bound in the
  /// renderer's context too, which is in no share group with the camera's that we know of.
  void announceTextureDeletion();

 private:
  class Capability {
   public:
    explicit Capability(GLenum name) : name_(name), enabled_(glIsEnabled(name)) {}
    void set(bool enabled);

   private:
    GLenum name_;
    bool enabled_;
  };

  struct TextureBinding {
    GLenum unit;
    GLenum target;
    GLuint name;
  };

  TextureBinding& textureBinding(GLenum unit, GLenum target);
  void noticeForeignTextureDeletions();

  int packAlignment_;
  int unpackAlignment_;

  GLuint framebuffer_ = 0;
  GLuint renderbuffer_ = 0;
  GLuint arrayBuffer_ = 0;
  GLuint elementArrayBuffer_ = 0;
  GLuint program_ = 0;
  /// 0 is no unit, so the first choice reaches GL.
  GLenum activeTextureUnit_ = 0;
  /// A handful at most.
  std::vector<TextureBinding> textureBindings_;
  std::uint32_t textureDeletionsSeen_;

  Capability blend_{GL_BLEND};
  Capability cullFace_{GL_CULL_FACE};
  Capability depthTest_{GL_DEPTH_TEST};
  Capability dither_{GL_DITHER};
  Capability polygonOffsetFill_{GL_POLYGON_OFFSET_FILL};
  Capability sampleAlphaToCoverage_{GL_SAMPLE_ALPHA_TO_COVERAGE};
  Capability sampleCoverage_{GL_SAMPLE_COVERAGE};
  Capability scissorTest_{GL_SCISSOR_TEST};
  Capability stencilTest_{GL_STENCIL_TEST};

  std::array<GLenum, 2> blendEquations_;
  std::array<GLenum, 4> blendFactors_;
  GLenum depthFunction_;
  bool depthMask_;
  GLenum cullFaceMode_;
  GLenum frontFace_;
  std::array<bool, 4> colorMask_;
  float lineWidth_ = 0;
  std::vector<GLuint> enabledAttributes_;
};

}  // namespace core::rendering::opengl
