/*
 * Turns a model material into what a draw needs: shader options and a program, a render pass and
 * sort key, and finally the uniforms, vertex arrays and GL state. The texture provider is chosen
 * at construction and asked with the frame's timestamp at each stage, so a draw must use one
 * timestamp throughout for the shader options to fit the texture that is bound. `isTransparent`
 * and `isDepthOnly` serve both the sorting and the drawing, which keeps the pass in line with the
 * blending and colour mask unless a modifier sets the pass.
 */
#include "core/rendering/opengl/RenderingMaterial.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>

#include "core/rendering/opengl/ModelTextureUploader.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/log/Failure.h"

namespace core::rendering::opengl {
namespace {

using model::BlendMode;
using model::LightingMode;
using namespace scenegraph::modifiers;

/// From these on, a node's opacity and a colour's alpha count as full.
constexpr float kFullOpacity = 0.99f;
constexpr float kFullAlpha = 0.999f;
/// Below this, a material that does not blend only hides what is behind it.
constexpr float kLeastVisibleAlpha = 0.01f;
// Smallest size of clip w that the sort key divides by. Nearer to 0 the quotient would be huge or
// undefined.
constexpr float kLeastClipW = 1e-6f;

// A texture that provides GL textures itself is used directly, and a source of model pictures is
// wrapped in a new uploader. No texture, or one of neither kind, gives null, which the rest of the
// code treats as untextured.
std::shared_ptr<TextureProvider> providerOf(const std::shared_ptr<model::TextureBase>& texture) {
  if (auto provider = std::dynamic_pointer_cast<TextureProvider>(texture)) return provider;
  auto source = std::dynamic_pointer_cast<ModelTextureUploader::Source>(texture);
  return source ? std::make_shared<ModelTextureUploader>(std::move(source)) : nullptr;
}

Eigen::Vector4f homogeneous(const Eigen::Vector3f& point) {
  return {point.x(), point.y(), point.z(), 1};
}

}  // namespace

RenderingMaterial::RenderingMaterial(const model::MaterialBase& material)
    : material_(material), textureProvider_(providerOf(material.texture_)) {}

TextureBase* RenderingMaterial::getTexture(std::uint64_t timestamp) const {
  // The methods here test the provider before they call this, so the error meets only callers that
  // ask an untextured material for its texture.
  if (!textureProvider_) {
    throwLoggedRuntimeError(
        "core::rendering::opengl::RenderingMaterial::getTexture(): texture provider not "
        "initialized (i.e. material not loaded)");
  }
  return textureProvider_->getTexture(timestamp);
}

bool RenderingMaterial::isTransparent(std::uint64_t timestamp, float opacity) const {
  // The node's opacity counts even when the material has blending off: 0.98 makes it transparent,
  // 0.995 does not.
  if (opacity < kFullOpacity) return true;
  if (!material_.useBlending_) return false;
  // The texture comes last because asking for it may upload a picture; any earlier hit avoids
  // that.
  return material_.blendMode_ != BlendMode::Alpha || material_.ambient_[3] < kFullAlpha ||
         material_.diffuse_[3] < kFullAlpha || material_.specular_[3] < kFullAlpha ||
         (textureProvider_ && getTexture(timestamp)->hasAlpha());
}

bool RenderingMaterial::isDepthOnly() const {
  // The negated comparison also catches a NaN opacity, which `<` would let through. With blending
  // off, an opacity of 0.005 gives a depth-only material and 0.01 does not.
  return !material_.useBlending_ && !(material_.opacity() >= kLeastVisibleAlpha);
}

RenderingMaterial::Program::Options RenderingMaterial::shaderOptions(
    std::uint64_t timestamp) const {
  Program::Options options;
  options.projectionModelView = options.vertexArray = true;
  options.uniformMaterial = options.normalizeNormals = true;
  options.billboard = material_.billboard_;
  options.doubleSided = material_.doubleSided_;

  if (textureProvider_) {
    // A provider may change its texture between frames, so these options hold for this timestamp
    // only.
    const TextureBase& texture = *getTexture(timestamp);
    options.texture2D0 = options.texCoordArray = true;
    options.textureExternalOES = texture.textureTarget() == GL_TEXTURE_EXTERNAL_OES;
    options.textureSplitAlpha = texture.hasSplitAlpha();
    options.textureMatrix = texture.hasTextureMatrix();
  }

  // Unlit materials take one uniform colour, lit ones need normals and a light. `apply` splits
  // along the same `isLit`, so the two have to change together.
  options.uniformColor = !material_.isLit();
  options.perVertexLighting = options.normalArray = material_.isLit();
  options.light0Directional = material_.lightingMode_ == LightingMode::Directional;
  options.light0Point = material_.lightingMode_ == LightingMode::Point;
  return options;
}

std::shared_ptr<RenderingMaterial::Program> RenderingMaterial::shaderProgram(
    shaders::GenericShaderManager& manager, std::uint64_t timestamp) const {
  auto program = manager.program(shaderOptions(timestamp));
  program->link();
  return program;
}

std::uint32_t RenderingMaterial::renderPass(const scenegraph::Modifiers& modifiers,
                                            std::uint64_t timestamp) const {
  // An explicit pass wins over everything derived from the material.
  if (const auto pass = modifiers.collapsedValue<RenderPassModifier>()) {
    return static_cast<std::uint32_t>(*pass);
  }
  // Tested before transparency, since a faded node would otherwise move a depth-only material to
  // the transparent pass.
  if (isDepthOnly()) return static_cast<std::uint32_t>(RenderPass::DepthOnly);
  // A NaN alpha sorts as transparent, although it does not switch blending on.
  const bool transparent =
      (material_.useBlending_ && std::isnan(material_.ambient_[3] + material_.diffuse_[3])) ||
      isTransparent(timestamp, modifiers.collapsedValue<OpacityModifier>().value_or(1));
  return static_cast<std::uint32_t>(transparent ? RenderPass::Transparent : RenderPass::Opaque);
}

SortKey RenderingMaterial::sortKey(const scenegraph::FrameParameters& parameters,
                                   const scenegraph::FrameItem& item, const scenegraph::AABB& box,
                                   const Program* program) const {
  SortKey key;
  key.setRenderPass(renderPass(item.modifiers, parameters.timestamp));
  key.setShaderProgram(program ? program->serial() : 0);
  if (material_.useBlending_ && !item.modifiers.collapsedValue<DepthGroupModifier>()) {
    // The box centre stands for the whole item. After the division, z runs from -1 at the near
    // plane to 1 at the far plane, so the depth becomes 0.5 * (1 + 1) = 1 near and 0.5 * (1 - 1) =
    // 0 far. With w too close to 0, or NaN, the key keeps its default depth.
    const Eigen::Vector4f clip = parameters.projectionMatrix *
                                 (parameters.viewMatrix * (item.world * homogeneous(box.center())));
    // Far things get small values, and so are drawn first.
    if (std::abs(clip.w()) > kLeastClipW) key.setDepth(0.5f * (1 - clip.z() / clip.w()));
  }
  key.setColor(material_.diffuse_);
  return key;
}

void RenderingMaterial::apply(const VertexLayout& layout, std::uint64_t timestamp,
                              const Eigen::Matrix4f& projection, const Eigen::Matrix4f& modelView,
                              const Eigen::Matrix4f& view, GLContext& context, Program& program,
                              float opacity, float brightness) const {
  // Uniforms go to the program in use, so this precedes all the setters below. `context` has to be
  // the current context as well, because the state changes go through it.
  program.use(GLContext::requireCurrent());
  program.setProjectionMatrix(projection);
  program.setModelView(modelView);
  program.setProjectionModelView(projection * modelView);

  applyBlending(context, isTransparent(timestamp, opacity));
  context.setCullFaceEnabled(!material_.doubleSided_);
  const bool writesColor = !isDepthOnly();
  // Set on each draw, not just for depth-only materials, so that the mask one of those leaves off
  // does not hide the next material.
  context.colorMask(writesColor, writesColor, writesColor, writesColor);

  // What is supplied follows the options the program was built with. They can include some that
  // `shaderOptions` does not set, such as point sprites or sizes per vertex.
  const Program::Options& options = program.options();
  program.setVertexArray(layout.stride, layout.position);
  // Point sprites get the single faded diffuse colour even if the material is lit.
  if (material_.isLit() && !options.pointSprites) {
    program.setNormalArray(layout.stride, layout.normal);
    program.setMaterialAmbient(faded(material_.ambient_, opacity, brightness));
    program.setMaterialDiffuse(faded(material_.diffuse_, opacity, brightness));
    program.setMaterialSpecular(faded(material_.specular_, opacity, brightness));
    program.setMaterialShininess(material_.shininess_);
    applyLight(view, context, program);
  } else {
    program.setColor(faded(material_.diffuse_, opacity, brightness));
  }

  if (options.perVertexPointSize) program.setPointSizeArray(layout.stride, layout.pointSize);
  if (options.perVertexTextureMatrix) {
    program.setTextureMatrixArray(layout.stride, layout.textureMatrix);
  }
  applyTexture(layout, timestamp, context, program);
}

void RenderingMaterial::applyBlending(GLContext& context, bool transparent) const {
  context.setBlendEnabled(transparent);
  // The blend factors can stay as they are, since they have no effect while blending is off.
  if (!transparent) return;
  // With source alpha 0.25, Alpha gives 0.25 of the source plus 0.75 of what is there.
  // Premultiplied adds the source whole to the same 0.75, as its colour already contains the
  // alpha.
  if (material_.blendMode_ == BlendMode::Alpha) {
    context.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else if (material_.blendMode_ == BlendMode::Premultiplied) {
    context.blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

util::Color RenderingMaterial::faded(const util::Color& color, float opacity,
                                     float brightness) const {
  // Premultiplied blending adds the colour whatever the alpha, so the colour itself has to fade.
  const bool premultiplied = material_.blendMode_ == BlendMode::Premultiplied;
  // With brightness 1 and opacity 0.5, a channel of 0.8 becomes 0.4 when premultiplied; otherwise
  // it stays 0.8 and the blend factor halves it. Alpha is scaled by opacity alone, never by
  // brightness.
  const float scale = premultiplied ? brightness * opacity : brightness;
  return {color[0] * scale, color[1] * scale, color[2] * scale, color[3] * opacity};
}

void RenderingMaterial::applyLight(const Eigen::Matrix4f& view, const GLContext& context,
                                   Program& program) const {
  // The w of 1 lets the view matrix's translation move a point light into eye space along with the
  // model-view positions. In the other modes the position is passed on untransformed.
  Eigen::Vector4f position = homogeneous(context.light0Position());
  if (material_.lightingMode_ == LightingMode::Point) position = view * position;
  program.setLight0Ambient(context.light0Ambient());
  program.setLight0Diffuse(context.light0Diffuse());
  program.setLight0Specular(context.light0Specular());
  // The fourth component carries the light's radius to the shader in place of the homogeneous 1.
  program.setLight0Position({position.x(), position.y(), position.z(), context.light0Radius()});
}

void RenderingMaterial::applyTexture(const VertexLayout& layout, std::uint64_t timestamp,
                                     GLContext& context, Program& program) const {
  const Program::Options& options = program.options();
  // A textured material needs coordinates unless it draws point sprites; an untextured one needs
  // them only as a billboard.
  if (textureProvider_ ? !options.pointSprites : options.billboard) {
    program.setTexCoordArray(layout.stride, layout.textureCoord);
  }
  if (!textureProvider_) {
    // Clears the 2D texture that an earlier draw may have left on this unit.
    context.bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, 0);
    return;
  }
  // The timestamp must be the one the shader options were made for, as they fix the sampler type
  // and whether a texture matrix is expected.
  TextureBase& texture = *getTexture(timestamp);
  texture.bind(GL_TEXTURE0);
  if (texture.hasTextureMatrix()) program.setTextureMatrix(texture.textureMatrix());
}

}  // namespace core::rendering::opengl
