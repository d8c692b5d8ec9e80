/*
 * Draws the picture of a Java view as a textured quad, with Java choosing in each frame between
 * the picture and a placeholder. queueForRendering first makes the GL objects and then calls
 * preRender, during which Java can send pixels through updateTexture. On true it queues this
 * object, whose render later draws the quad. On false, or when the call gives no value, it queues
 * the placeholder if there is one.
 */
#include "viewer/renderables/ViewRenderable.h"

#include "core/rendering/opengl/renderables/Drawing.h"
#include "core/rendering/opengl/renderables/UnitQuad.h"
#include "core/scenegraph/RenderQueue.h"

namespace core::rendering::renderable {

using namespace opengl::renderables;
using opengl::GLContext;

namespace {

// GL state outlives the draw that set it, so the settings this draw relies on are made again here.
// With a source alpha of 0.25, the result takes a quarter of the picture and three quarters of
// what was there before.
void setBlendedState(GLContext& context) {
  context.depthMask(true);
  context.setDepthTestEnabled(true);
  context.setCullFaceEnabled(true);
  context.setBlendEnabled(true);
  context.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  context.colorMask(true, true, true, true);
}

}  // namespace

ViewRenderable::ViewRenderable(JNIEnv* env, jobject self,
                               std::shared_ptr<opengl::shaders::GenericShaderManager> shaderManager,
                               std::shared_ptr<AbstractRenderable> placeholder)
    : GLRenderable(nullptr),
      javaObject_(env, self),
      preRenderMethod_(javaObject_.findMethod(env, "preRender", "()Z")),
      visibilityChangedMethod_(javaObject_.findMethod(env, "visibilityChanged", "(Z)V")),
      shaderManager_(std::move(shaderManager)),
      placeholder_(std::move(placeholder)) {}

ViewRenderable::~ViewRenderable() {
  // GL objects can be deleted only where their context is current, and the last owner may let go
  // on another thread, so they are handed over instead of dying with the members.
  queueDestruction(std::move(texture_), std::move(vertexBuffer_), std::move(program_));
  if (placeholder_) releaseNested(std::move(placeholder_));
}

void ViewRenderable::initialize() {
  texture_ = std::make_shared<opengl::Texture>();
  vertexBuffer_ = unitQuadBuffer();
  if (!shaderManager_) return;
  program_ = shaderManager_->program({.projectionModelView = true,
                                      .vertexArray = true,
                                      .texCoordArray = true,
                                      .uniformColor = true,
                                      .texture2D0 = true});
}

void ViewRenderable::dropGLObjects() {
  texture_.reset();
  vertexBuffer_.reset();
  program_.reset();
}

void ViewRenderable::reset() {
  GLRenderable::reset();
  if (placeholder_) resetNested(placeholder_);
}

void ViewRenderable::updateTexture(const util::ImageData& image) {
  // Initialization is tested before the use because texture_ is null until initialize has run.
  if (GLContext::current() && isInitialized()) texture_->upload(image);
}

void ViewRenderable::visibilityChanged(bool visible) {
  javaObject_.callVoid(visibilityChangedMethod_, static_cast<jboolean>(visible));
}

scenegraph::AABB ViewRenderable::aabb(const Frame::Parameters&, const Frame::Item&) const {
  return rectangleBox(aspectRatio_, 1);
}

void ViewRenderable::queueForRendering(RenderQueue& queue,
                                       const std::shared_ptr<Frame::Item>& item) {
  // First, so that Java has a texture to fill from within `preRender`.
  if (!ensureInitialized()) return;
  SortKey key;
  key.setRenderPass(RenderPass::Transparent);
  // Views that share a program get the same serial in their keys; 0 stands for having no program.
  key.setShaderProgram(program_ ? program_->serial() : 0);
  applyDepthGroup(*item, key);

  if (javaObject_.call(&JNIEnv::CallBooleanMethod, preRenderMethod_).value_or(JNI_FALSE)) {
    queue.queue(shared_from_this(), key, item);
  } else if (placeholder_) {
    // The placeholder is queued with this view's own item, and so with the same world matrix.
    queueNested(queue, placeholder_, item);
  }
}

void ViewRenderable::render(const Frame::Parameters& parameters, const Frame::Item& item) {
  const auto context = GLContext::current();
  if (!context || !ensureInitialized() || !program_) return;

  Eigen::Matrix4f modelView = parameters.viewMatrix * item.world;
  // Scales the x axis alone: at a ratio of 2 the quad becomes 2 wide and 1 high, the same
  // rectangle that aabb reports.
  modelView.col(0) *= aspectRatio_.load();
  const float brightness = brightnessOf(item);

  setBlendedState(*context);
  texture_->bind(GL_TEXTURE0);
  program_->link();
  program_->use(context);
  program_->setProjectionModelView(parameters.projectionMatrix * modelView);
  program_->setColor({brightness, brightness, brightness, opacityOf(item)});
  vertexBuffer_->bind();
  program_->setVertexArray(kSurfaceLayout.stride, kSurfaceLayout.position);
  program_->setTexCoordArray(kSurfaceLayout.stride, kSurfaceLayout.textureCoord);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadVertexCount);
}

}  // namespace core::rendering::renderable
