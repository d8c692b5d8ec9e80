#pragma once

#include <Eigen/Core>

#include <memory>

#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/rendering/opengl/shaders/ShaderProgram.h"
#include "viewer/camera/RenderSpecs.h"

namespace camera {

/// The draw call that turns the bound camera textures into the image of one output.
class OutputPass {
 public:
  /// `output` must have been fitted to `input`. The pass is not linked yet. Packed luma has the
  /// rows in the camera's order, whatever the texture matrix, and needs YUV input.
  static std::unique_ptr<OutputPass> create(const RenderInputSpec& input,
                                            const RenderOutputSpec& output, bool packedLuma);

  /// What `draw` needs for its `quad`.
  static std::unique_ptr<core::rendering::opengl::VertexBufferObject> createQuad();

  virtual ~OutputPass() = default;

  virtual core::rendering::opengl::shaders::ShaderProgram& program() = 0;
  virtual void draw(const core::rendering::opengl::VertexBufferObject& quad,
                    const Eigen::Matrix4f& textureMatrix) = 0;
};

}  // namespace camera
