#include "viewer/camera/LumaPackProgram.h"

#include <string>

#include "viewer/camera/LumaPack.frag.h"
#include "viewer/camera/LumaPack.vert.h"

namespace camera {
namespace {

using core::rendering::opengl::GLContext;
using core::rendering::opengl::shaders::Shader;

constexpr int kVertexLocation = 0;
constexpr int kTexCoordLocation = 1;
constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

/// At medium precision a sample in a row of 640 can lie a third of a pixel off, which moves
/// corners.
constexpr char kPrecision[] = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

struct Variant {
  const char* name;
  const char* defines;
};

/// In the order of LumaPacking.
constexpr Variant kVariants[] = {
    {"lumaPack1", ""},
    {"lumaPack1_block4x4", "#define BLOCK_4X4\n"},
    {"lumaPack1_block6x6", "#define BLOCK_6X6\n"},
    {"lumaPack1_blur6x6", "#define BLUR_6X6\n"},
    {"lumaPack4", "#define PACK_4\n"},
    {"lumaPack4_block4x4", "#define PACK_4\n#define BLOCK_4X4\n"},
    {"lumaPack4_block6x6", "#define PACK_4\n#define BLOCK_6X6\n"},
};

}  // namespace

LumaPackProgram::LumaPackProgram(LumaPacking packing) : packing_(packing) {
  const Variant& variant = kVariants[static_cast<int>(packing)];
  const std::string prelude = std::string(variant.defines) + kPrecision;
  ShaderProgram::addShader(
      Shader(Shader::Type::Vertex, prelude + embedded::LumaPack_vert, variant.name));
  ShaderProgram::addShader(
      Shader(Shader::Type::Fragment, prelude + embedded::LumaPack_frag, variant.name));
}

void LumaPackProgram::draw(const Sampling& sampling) {
  const auto context = GLContext::requireCurrent();
  use(context);
  setUniform1i(uniformLocation("uniTexSampler0"), 0);
  setUniform2fv(uniformLocation("uniSrcStep"), sampling.sourceStep.data());
  setUniform1f(uniformLocation("uniDstStep"), sampling.destinationStep);

  // A texel is shaded at its centre, but the shader wants the place of its first pixel.
  const float shift = packing_ >= LumaPacking::Pack4 ? 1.5f * sampling.destinationStep : 0;
  // This variant multiplies x by four.
  const float scale = packing_ == LumaPacking::Pack4 ? 0.25f : 1;
  const float left = (sampling.low.x() - shift) * scale;
  const float right = (sampling.high.x() - shift) * scale;
  const float bottom = sampling.low.y();
  const float top = sampling.high.y();
  const float coordinates[] = {left, bottom, right, bottom, left, top, right, top};

  context->bindBuffer(GL_ARRAY_BUFFER, 0);
  context->enableVertexAttribArray(kVertexLocation);
  context->enableVertexAttribArray(kTexCoordLocation);
  setVertexAttribPointer(kVertexLocation, 2, 0, kCorners);
  setVertexAttribPointer(kTexCoordLocation, 2, 0, coordinates);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace camera
