#include "viewer/ARRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <utility>

#include "core/rendering/opengl/RealContext.h"
#include "core/rendering/opengl/Renderer.h"
#include "core/rendering/opengl/SteadyRealContext.h"
#include "ostrium/log/Log.h"

using core::rendering::opengl::GLContext;

namespace {

/// The units that the engine binds textures on: two for the camera's planes, and the delay line's
/// spare one.
constexpr GLenum kTextureUnitsBound = 3;

/// A renderer closed on another thread cannot unbind what it drew with here, while the new cache
/// takes every texture to be unbound. Once another context of the group has deleted such a texture,
/// the number stays bound here, and code that puts a binding back as it found it, as an app must
/// and as a video's player does, makes an object of that number anew, which nothing deletes: one
/// more for each such session. Binding 0 changes no object.
void unbindTextures() {
  if (!core::rendering::opengl::hasCurrentRealContext()) return;
  const bool external = GLContext::isExtensionSupported("GL_OES_EGL_image_external");
  for (GLenum unit = 0; unit < kTextureUnitsBound; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (external) glBindTexture(GL_TEXTURE_EXTERNAL_OES, 0);
  }
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

ARRenderer::ARRenderer(const std::shared_ptr<camera::CameraRenderManager>& cameraRenderManager)
    : sceneGraphRenderer_(std::make_shared<core::rendering::opengl::Renderer>()),
      scene_(sceneGraphRenderer_.timeline(), cameraRenderManager != nullptr),
      cameraRenderManager_(cameraRenderManager) {
  sceneGraphRenderer_.setSceneGraph(scene_.graph);
  sceneGraphRenderer_.setRenderItems(scene_.passes());
}

void ARRenderer::onSurfaceCreated() {
  // A surface made again without onSurfaceDestroyed: in a context that lives on, what the earlier
  // one made would stay there for good, while after a loss its numbers are another's now.
  if (glContext_) releaseSurface(false);
  retirePausedContext();
  unbindTextures();
  glContext_ = std::make_shared<GLContext>();
  glContext_->setCurrent(true);
  viewContextHandle_ = core::rendering::opengl::currentRealContextHandle();
  // So that a renderer closed on another thread can hand its objects to the next context here.
  glContext_->markForHeirs();
  {
    const std::lock_guard lock(mutex_);
    delayFramebufferHolder_ =
        std::make_shared<camera::DelayFramebufferHolder>(core::util::PixelFormat::X8X8X8);
    cameraRenderable_ = std::make_shared<Background>(genericShaderManager_);
    scene_.cameraImage->setRenderable(cameraRenderable_);
    scene_.cameraImage->setEnabled(cameraEnabled_);
    cameraNodeReady_ = false;
  }
  sceneGraphRenderer_.onSurfaceCreated();
}

void ARRenderer::onSurfaceChanged(int width, int height) {
  // A view that keeps its context through a pause makes only a new surface in it at resume.
  resumeSurface();
  const std::lock_guard lock(mutex_);
  size_ = {width, height};
  // The viewport follows at every frame: the context that is current here may not be the engine's.
  if (size_.isEmpty()) return;
  scene_.layOut(size_);
}

ARRenderer::~ARRenderer() {
  // The members die after the context, which would have lost the names of their objects by then.
  try {
    releaseSurface(false);
  } catch (const std::exception&) {
    // A queued task that failed was logged where it threw; what is left dies unrun.
  }
}

void ARRenderer::onSurfaceDestroyed() {
  releaseSurface(true);
}

void ARRenderer::releaseSurface(bool keepMark) {
  retirePausedContext();
  // Let go once, though the destructor follows `onSurfaceDestroyed`.
  const std::shared_ptr<GLContext> context = std::exchange(glContext_, nullptr);
  // The mark is asked once for the question below and every deletion of the tree's reset.
  const core::rendering::opengl::SteadyRealContext steady;
  // A real context of another handle is not the view's, even where the handle is one that the
  // engine drew in before: its mark is not asked there.
  const bool here = context && context == GLContext::current() &&
                    core::rendering::opengl::currentRealContextHandle() == viewContextHandle_ &&
                    context->showsMarkedGroup();
  // Still the thread's after a loss, in a real context of another group that hands the same numbers
  // out again: what is dropped now waits in its queue, and is handed on with its mark.
  if (context && !here && context == GLContext::current()) context->clearCurrent(false);
  // GL deletes a program in use only once another is, and its deletion sets the cache to none; the
  // cache is right only here.
  if (here) context->useProgram(0);
  sceneGraphRenderer_.onSurfaceDestroyed();
  resetRenderables(scene_.graph->root());
  genericShaderManager_->clear();
  scene_.cameraImage->setRenderable(nullptr);
  {
    const std::lock_guard lock(mutex_);
    cameraRenderable_.reset();
    delayFramebufferHolder_.reset();
  }
  if (!context) return;
  // Elsewhere, as on another thread, where the thread is drawing for another renderer by now, or
  // after a loss, a context that shows the mark's group deletes them at its next frame.
  if (!here) return context->bequeath();
  // What other threads have dropped, and what a manager closed just before has left to it: this is
  // the context's last chance to delete them.
  context->runPendingTasks();
  context->clearCurrent(false);
  // Its mark is the only proof that a real context current later is this one, and not a new one
  // with its handle.
  if (keepMark) {
    pausedContext_ = context;
    return;
  }
  context->dropMark();
}

bool ARRenderer::mayAskPausedMark() const {
  namespace opengl = core::rendering::opengl;
  // Another GL user's real context, or one that the engine has not met on this thread: no GL here.
  return pausedContext_ && opengl::currentRealContextHandle() == viewContextHandle_ &&
         opengl::isRealContextRemembered() && !GLContext::current();
}

bool ARRenderer::isPausedContextCurrent() {
  if (!mayAskPausedMark()) return false;
  if (pausedContext_->showsMarkedGroup()) return true;
  // A new real context with the lost one's handle: the mark is not asked again.
  retirePausedContext();
  return false;
}

void ARRenderer::retirePausedContext() {
  const bool here = mayAskPausedMark() && pausedContext_->showsMarkedGroup();
  const std::shared_ptr<GLContext> paused = std::exchange(pausedContext_, nullptr);
  if (!paused) return;
  // Elsewhere, the next context that shows its group deletes the mark there.
  if (!here) return paused->bequeath();
  paused->setCurrent(false);
  // What other threads dropped meanwhile, and what a manager closed during the pause left to it.
  paused->runPendingTasks();
  paused->dropMark();
  paused->clearCurrent(false);
}

void ARRenderer::resumeSurface() {
  // The mark is asked once for the question here and again as `onSurfaceCreated` retires it.
  const core::rendering::opengl::SteadyRealContext steady;
  if (!glContext_ && isPausedContextCurrent()) onSurfaceCreated();
}

void ARRenderer::resetRenderables(const std::shared_ptr<Node>& node) {
  core::scenegraph::forEachInSubtree(node, [](const Node& each) {
    if (const auto renderable = each.renderable()) renderable->reset();
  });
}

void ARRenderer::onDrawFrame(std::uint64_t timestamp) {
  resumeSurface();
  if (!glContext_) return noteIdle(Idle::NoSurface);
  const auto context = GLContext::current();
  if (!context || context != glContext_ ||
      core::rendering::opengl::currentRealContextHandle() != viewContextHandle_) {
    // A real context that is not the engine's, such as the app's own or a new one after a loss,
    // whose state and names the engine does not know: it calls no GL there.
    return noteIdle(Idle::NotTheEnginesContext);
  }
  // Renderables that left the scene die in the frame, each asking the mark as it deletes: once is
  // enough, as nothing in a frame makes another context current but Java, which the bridge tells.
  const core::rendering::opengl::SteadyRealContext steady;
  if (!prepareFrame()) return;
  // Deletes what other threads have dropped. A steady scene would otherwise never get to it.
  context->runPendingTasks();
  context->setBlendEnabled(true);
  context->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  sceneGraphRenderer_.render(timestamp);
  adaptNearAndFarPlane();
}

bool ARRenderer::prepareFrame() {
  const std::lock_guard lock(mutex_);
  if (!cameraRenderable_) return false;
  if (size_.isEmpty()) {
    noteIdle(Idle::NoSize);
    return false;
  }
  noteIdle(Idle::Drawing);
  glViewport(0, 0, size_.width, size_.height);
  if (cameraEnabled_ && !cameraNodeReady_ && !setupCameraNode()) {
    zembrit::LogMessage(zembrit::LogLevel::Debug)
        << "onDrawFrame: camera not ready, skipping frame";
    return false;
  }
  if (!cameraEnabled_ && !projectionReady_) setupCameraProjection(size_.landscape());
  cameraRenderable_->texture_ = delayFramebufferHolder_->renderTexture();
  return true;
}

void ARRenderer::noteIdle(Idle reason) {
  // An app that draws at 60 frames a second would log as often.
  if (reason == std::exchange(idle_, reason) || reason == Idle::Drawing) return;
  if (reason == Idle::NotTheEnginesContext) {
    zembrit::LogMessage(zembrit::LogLevel::Error)
        << "onDrawFrame: " << GLContext::whyNoneIsCurrent()
        << ", nothing drawn; call onSurfaceCreated in this context first";
  } else if (reason == Idle::NoSurface) {
    zembrit::LogMessage(zembrit::LogLevel::Error)
        << "onDrawFrame: nothing drawn, as the renderer has no surface; call onSurfaceCreated in "
           "each new view context, and onSurfaceChanged after each new surface";
  } else {
    zembrit::LogMessage(zembrit::LogLevel::Error)
        << "onDrawFrame: nothing drawn, as the surface has no size; call onSurfaceChanged";
  }
}

bool ARRenderer::setupCameraNode() {
  const view::Size display = size_.landscape();
  view::Size image = display;
  if (cameraRenderManager_) {
    const auto input = cameraRenderManager_->inputSpec();
    if (!input) return false;
    cameraRenderManager_->setOutput("display", {display.width, display.height},
                                    delayFramebufferHolder_);
    image = {input->width, input->height};
  }
  setupCameraProjection(image);
  cameraNodeReady_ = true;
  return true;
}

void ARRenderer::setupCameraProjection(view::Size image) {
  lens_.fit(image, size_);
  lens_.applyTo(*scene_.camera, size_);
  projectionReady_ = true;
}

void ARRenderer::adaptNearAndFarPlane() {
  const auto passes = sceneGraphRenderer_.renderItems();
  // The detach pass follows it.
  const auto world = std::ranges::find(passes, scene_.world, &view::Lens::Pass::node);
  const std::lock_guard lock(mutex_);
  lens_.adaptPlanes(*world, *std::next(world));
  applyPlanes();
}

void ARRenderer::applyPlanes() {
  if (cameraNodeReady_) lens_.applyTo(*scene_.camera, size_);
}

std::uint64_t ARRenderer::selectCameraFrame(std::uint64_t timestamp) {
  const std::lock_guard lock(mutex_);
  return delayFramebufferHolder_ ? delayFramebufferHolder_->setRenderFrame(timestamp) : 0;
}

void ARRenderer::setNearAndFarPlane(float near, float far) {
  const std::lock_guard lock(mutex_);
  lens_.setPlanes(near, far);
  applyPlanes();
}

void ARRenderer::setNearAndFarPlaneRange(float min, float max) {
  const std::lock_guard lock(mutex_);
  lens_.setPlaneRange(min, max);
}

void ARRenderer::setCameraEnabled(bool enabled) {
  const std::lock_guard lock(mutex_);
  cameraEnabled_ = enabled;
  scene_.cameraImage->setEnabled(enabled);
  if (enabled) return;
  cameraNodeReady_ = false;
  if (delayFramebufferHolder_) delayFramebufferHolder_->clear();
}

void ARRenderer::setCameraBrightness(float brightness, std::uint64_t duration,
                                     std::uint64_t delay) {
  scene_.cameraBrightness->animatedValue().animateTo(brightness, duration, delay);
}

void ARRenderer::setProcessingCamera(bool processing, bool lite) {
  using Mode = Background::EffectMode;
  const Mode effect = lite ? Mode::TrackingLite : Mode::TrackingPlasma;
  const std::lock_guard lock(mutex_);
  if (cameraRenderable_) cameraRenderable_->setEffectMode(processing ? effect : Mode::None);
}
