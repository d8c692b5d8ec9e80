#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "core/rendering/opengl/TextureBase.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "core/scenegraph/AbstractRenderable.h"

namespace core::rendering::opengl::renderables {

/// The camera's picture as a background: a square from -1 to 1, drawn first and without depth. The
/// first row of the texture is at the BOTTOM, as a framebuffer's is. It blends as GL was left.
class CameraRenderableBase : public AbstractRenderable {
 public:
  using Program = shaders::GenericShaderProgram;
  using EffectMode = Program::Options::FxMode;

  ~CameraRenderableBase() override;

  // For any thread; they do not wait for a draw.
  void setEffectMode(EffectMode mode) { effectMode_ = mode; }
  EffectMode effectMode() const { return effectMode_; }

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  scenegraph::AABB aabb(const Frame::Parameters&, const Frame::Item&) const override;
  void render(const Frame::Parameters& parameters, const Frame::Item& item) override;
  void reset() override;

 protected:
  explicit CameraRenderableBase(std::shared_ptr<shaders::GenericShaderManager> shaderManager)
      : shaderManager_(std::move(shaderManager)) {}

  virtual Program::Options shaderOptions() const = 0;
  /// False when there is no picture. The program is in use.
  virtual bool bindTextures(Program& program) = 0;

  /// That of the last draw.
  std::weak_ptr<GLContext> context_;

 private:
  Program& programFor(EffectMode mode);
  float advanceEffect(std::uint64_t timestamp);
  void drawSquare(GLContext& context, Program& program);

  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
  std::atomic<EffectMode> effectMode_{EffectMode::None};

  /// Keeps a reset out of a draw.
  std::mutex mutex_;
  std::shared_ptr<Program> program_;
  std::shared_ptr<VertexBufferObject> vertexBuffer_;
  /// When the effect last advanced, in microseconds.
  std::uint64_t lastFrameTime_ = 0;
};

/// Luma, and chroma with U first.
using YUVTextures = std::pair<std::shared_ptr<TextureBase>, std::shared_ptr<TextureBase>>;

/// `Textures` is one std::shared_ptr<TextureBase> of colours, or YUVTextures.
template <typename Textures>
class CameraRenderable final : public CameraRenderableBase {
 public:
  explicit CameraRenderable(std::shared_ptr<shaders::GenericShaderManager> shaderManager)
      : CameraRenderableBase(std::move(shaderManager)) {}
  ~CameraRenderable() override;

  /// Also drops `texture_`.
  void reset() override;

  /// Set it on the render thread. While a texture is missing nothing is drawn.
  Textures texture_;

 private:
  Program::Options shaderOptions() const override;
  bool bindTextures(Program& program) override;
};

extern template class CameraRenderable<std::shared_ptr<TextureBase>>;
extern template class CameraRenderable<YUVTextures>;

}  // namespace core::rendering::opengl::renderables
