#pragma once

#include <Eigen/Core>

#include <cstdint>
#include <memory>

#include "core/model/MaterialBase.h"
#include "core/rendering/opengl/TextureBase.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "core/scenegraph/AABB.h"
#include "core/scenegraph/FrameItem.h"
#include "core/scenegraph/SortKey.h"

namespace core::rendering::opengl {

/// Where the parts of a vertex lie in the bound buffer, in bytes.
struct VertexLayout {
  int stride = 0;
  int position = 0;
  int normal = 0;
  int textureCoord = 0;
  int pointSize = 0;
  int textureMatrix = 0;
};

/// The GL side of a material. It can be made and destroyed anywhere. Whatever takes a timestamp
/// (the frame's, in microseconds) may upload the texture, and so needs a current context.
class RenderingMaterial {
 public:
  using Program = shaders::GenericShaderProgram;

  /// Copies the material. A texture that provides neither GL nor model textures is left out.
  explicit RenderingMaterial(const model::MaterialBase& material);

  const model::MaterialBase& material() const { return material_; }
  /// Empty for an untextured material.
  const std::shared_ptr<TextureProvider>& textureProvider() const { return textureProvider_; }
  /// Throws for an untextured material.
  TextureBase* getTexture(std::uint64_t timestamp) const;

  /// Whether a draw blends, given the opacity that the scene graph asks for.
  bool isTransparent(std::uint64_t timestamp, float opacity) const;

  Program::Options shaderOptions(std::uint64_t timestamp) const;
  /// The program for `shaderOptions`, linked.
  std::shared_ptr<Program> shaderProgram(shaders::GenericShaderManager& manager,
                                         std::uint64_t timestamp) const;

  /// `program` may be null. For an item in a depth group, group and depth are left to the caller.
  SortKey sortKey(const scenegraph::FrameParameters& parameters, const scenegraph::FrameItem& item,
                  const scenegraph::AABB& box, const Program* program) const;

  /// Readies the current context for one draw from the bound vertex buffer with a linked program:
  /// all but the depth state, the alpha test's reference, and billboard and point sizes.
  void apply(const VertexLayout& layout, std::uint64_t timestamp, const Eigen::Matrix4f& projection,
             const Eigen::Matrix4f& modelView, const Eigen::Matrix4f& view, GLContext& context,
             Program& program, float opacity, float brightness) const;

 private:
  bool isDepthOnly() const;
  std::uint32_t renderPass(const scenegraph::Modifiers& modifiers, std::uint64_t timestamp) const;
  void applyBlending(GLContext& context, bool transparent) const;
  void applyLight(const Eigen::Matrix4f& view, const GLContext& context, Program& program) const;
  void applyTexture(const VertexLayout& layout, std::uint64_t timestamp, GLContext& context,
                    Program& program) const;
  util::Color faded(const util::Color& color, float opacity, float brightness) const;

  model::MaterialBase material_;
  std::shared_ptr<TextureProvider> textureProvider_;
};

}  // namespace core::rendering::opengl
