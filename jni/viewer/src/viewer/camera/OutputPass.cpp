/*
 * Draws the camera image for one output, either in colour or as grey pixels packed four to a
 * texel. `create` chooses the pass, which derives its shader variant and its geometry from the
 * input and output specs once, in its constructor. A colour pass moves the shared quad by the
 * output's transform, while a packed pass leaves the quad alone and turns the transform's scale
 * into a range of texture coordinates.
 */
#include "viewer/camera/OutputPass.h"

#include "core/rendering/opengl/shaders/GenericShaderProgram.h"
#include "viewer/camera/LumaPackProgram.h"

namespace camera {
namespace {

using core::rendering::opengl::GLContext;
using core::rendering::opengl::VertexBufferObject;
using core::rendering::opengl::shaders::GenericShaderProgram;
using core::rendering::opengl::shaders::ShaderProgram;

/// x, y, z, u, v.
constexpr float kQuad[4][5] = {
    {-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
constexpr int kQuadStride = sizeof kQuad[0];
// The texture coordinates follow x, y and z, so with floats of 4 bytes they start at byte 12 of
// each 20-byte vertex.
constexpr int kQuadTexCoordOffset = 3 * sizeof(float);

GenericShaderProgram::Options colorOptions(RenderInputSpec::Type inputType) {
  GenericShaderProgram::Options options;
  options.projectionModelView = options.vertexArray = options.texCoordArray = true;
  options.texture2D0 = options.textureMatrix = true;
  if (inputType == RenderInputSpec::Type::Yuv) {
    options.texture2D1 = options.yuvTexturing = true;
    options.yuvMode = GenericShaderProgram::Options::YuvMode::NV21;
  } else {
    options.textureExternalOES = true;
  }
  return options;
}

class ColorPass : public OutputPass {
 public:
  ColorPass(const RenderInputSpec& input, const RenderOutputSpec& output)
      : program_(colorOptions(input.inputType)), transform_(output.transform) {}

  ShaderProgram& program() override { return program_; }

  void draw(const VertexBufferObject& quad, const Eigen::Matrix4f& textureMatrix) override {
    program_.use(GLContext::requireCurrent());
    program_.setProjectionModelView(transform_);
    program_.setTextureMatrix(textureMatrix);
    // Only Yuv input has a second texture, so only then are the samplers set, to units 0 and 1.
    if (program_.options().yuvTexturing) {
      program_.setTexSampler0(0);
      program_.setTexSampler1(1);
    }
    quad.bind();
    program_.setVertexArray(kQuadStride, 0);
    program_.setTexCoordArray(kQuadStride, kQuadTexCoordOffset);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

 private:
  GenericShaderProgram program_;
  Eigen::Matrix4f transform_;
};

class PackedLumaPass : public OutputPass {
 public:
  PackedLumaPass(const RenderInputSpec& input, const RenderOutputSpec& output)
      : filter_(filterFor(input, output)), program_(filter_.packing) {
    // A scale of 2 shows the middle half of the source: `visible` is 0.5, and the range runs from
    // 0.25 to 0.75. The scales must not be 0, as they are inverted.
    const Eigen::Array2f visible = output.transform.diagonal().head<2>().array().inverse();
    const Eigen::Array2f pixel =
        visible / Eigen::Array2i(output.width, output.height).cast<float>();
    sampling_.low = (1 - visible) / 2;
    sampling_.high = (1 + visible) / 2;
    // Splits the source area of one output pixel evenly among the samples: with two per side they
    // lie half a pixel apart.
    sampling_.sourceStep = pixel / filter_.samplesPerSide;
    sampling_.destinationStep = pixel.x();
  }

  ShaderProgram& program() override { return program_; }
  void draw(const VertexBufferObject&, const Eigen::Matrix4f&) override {
    program_.draw(sampling_);
  }

 private:
  struct Filter {
    LumaPacking packing;
    float samplesPerSide;
  };

  /// The cheapest that skips no source pixels; a sample reaches two of them each way.
  static Filter filterFor(const RenderInputSpec& input, const RenderOutputSpec& output) {
    // Source pixels per output pixel, judged by width alone. An input 1280 wide at scale 1 gives 4
    // for an output of 320, hence two samples per side; at scale 2 it gives 2, and one sample is
    // enough.
    const float reduction =
        static_cast<float>(input.width) / output.transform(0, 0) / static_cast<float>(output.width);
    if (reduction <= 2) return {LumaPacking::Pack4, 1};
    if (reduction <= 4) return {LumaPacking::Pack4Block4x4, 2};
    return {LumaPacking::Pack4Block6x6, 3};
  }

  // Must stay declared before `program_`, whose constructor argument reads it: members are
  // initialized in the order of declaration.
  Filter filter_;
  LumaPackProgram program_;
  LumaPackProgram::Sampling sampling_;
};

}  // namespace

std::unique_ptr<OutputPass> OutputPass::create(const RenderInputSpec& input,
                                               const RenderOutputSpec& output, bool packedLuma) {
  if (packedLuma) return std::make_unique<PackedLumaPass>(input, output);
  return std::make_unique<ColorPass>(input, output);
}

std::unique_ptr<VertexBufferObject> OutputPass::createQuad() {
  return std::make_unique<VertexBufferObject>(kQuad, sizeof kQuad, GL_ARRAY_BUFFER, GL_STATIC_DRAW);
}

}  // namespace camera
