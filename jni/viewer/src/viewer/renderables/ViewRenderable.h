#pragma once

#include <atomic>
#include <memory>

#include "core/rendering/opengl/Texture.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/rendering/opengl/renderables/GLRenderable.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "viewer/bridge/JavaObject.h"

namespace core::rendering::renderable {

/// The picture of an Android view on a rectangle of height 1 about its node's origin. It is always
/// blended, and yet writes depth. Each frame asks Java whether to show it or the placeholder.
class ViewRenderable : public opengl::renderables::GLRenderable {
 public:
  /// The placeholder may be empty. So may the manager; then the view itself draws nothing.
  ViewRenderable(JNIEnv* env, jobject self,
                 std::shared_ptr<opengl::shaders::GenericShaderManager> shaderManager,
                 std::shared_ptr<AbstractRenderable> placeholder);
  ~ViewRenderable() override;

  /// Ends the calls to Java: the placeholder shows from then on. For any thread.
  void destroy() { javaObject_.release(); }
  /// Width over height. For any thread.
  void setAspectRatio(float ratio) { aspectRatio_ = ratio; }
  /// Does nothing without a current context, and until the view is queued in that context.
  void updateTexture(const util::ImageData& image);

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  scenegraph::AABB aabb(const Frame::Parameters&, const Frame::Item&) const override;
  void render(const Frame::Parameters& parameters, const Frame::Item& item) override;
  /// The picture is lost, until Java sends it again.
  void reset() override;
  /// Passed on to Java. No frame calls it, since the view does not queue itself as an observer.
  void visibilityChanged(bool visible) override;
  std::vector<std::shared_ptr<AbstractRenderable>> shownRenderables() const override {
    return {placeholder_};
  }

 private:
  void initialize() override;
  void dropGLObjects() override;

  ::util::jni::JavaObject javaObject_;
  const ::util::jni::JavaObject::Method preRenderMethod_;
  const ::util::jni::JavaObject::Method visibilityChangedMethod_;
  const std::shared_ptr<opengl::shaders::GenericShaderManager> shaderManager_;
  // Set once; moved out only as the view dies.
  std::shared_ptr<AbstractRenderable> placeholder_;
  std::atomic<float> aspectRatio_{1};
  std::shared_ptr<opengl::Texture> texture_;
  std::shared_ptr<opengl::VertexBufferObject> vertexBuffer_;
  std::shared_ptr<opengl::shaders::GenericShaderProgram> program_;
};

}  // namespace core::rendering::renderable
