#include "viewer/camera/CameraRenderManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/rendering/opengl/RealContext.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace camera {
namespace {

using core::rendering::opengl::Framebuffer;
using core::rendering::opengl::GLContext;

/// Timestamp 0 stands for "no frame" in the tracker and the delay line.
constexpr std::int64_t kFirstTimestamp = 1;

/// One origin for every manager: timestamps filed by a tracker, a delay line or an animation under
/// one manager stay older than those of the next.
std::chrono::steady_clock::time_point clockOrigin() {
  static const std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
  return origin;
}

bool canConvert(RenderInputSpec::Type input, RenderOutputSpec::Type output, bool packedLuma) {
  if (output != RenderOutputSpec::Type::Image) return false;
  return input == RenderInputSpec::Type::Yuv ||
         (input == RenderInputSpec::Type::External && !packedLuma);
}

void linkOrLog(core::rendering::opengl::shaders::ShaderProgram& program) {
  std::string complaint;
  try {
    if (program.link()) return;
    complaint = program.linkLog();
  } catch (const std::runtime_error& error) {
    complaint = error.what();
  }
  zembrit::LogMessage(zembrit::LogLevel::Debug) << "Shader program build() failed: " << complaint;
}

}  // namespace

void CameraRenderManager::initialize(const RenderInputSpec& spec) {
  if (spec.width <= 0 || spec.height <= 0) {
    throwLoggedRuntimeError("camera::CameraRenderManager::initialize(): illegal input spec size");
  }
  // Else the new context would read its state, and mark a real context, with no context there.
  if (!core::rendering::opengl::hasCurrentRealContext()) {
    throwLoggedRuntimeError(
        "camera::CameraRenderManager::initialize(): no GL context on this thread");
  }
  const std::lock_guard lock(mutex_);
  // The app hands it to the camera, so the earlier context's mark may be asked in it.
  core::rendering::opengl::rememberRealContext();
  // Where the real context still shares the earlier one's names, the new context joins its group,
  // so that what the app's YUVTextureHolder and the render thread still hold stays deletable.
  glContext_ = std::make_shared<GLContext>(releaseContext(Outputs::Kept));
  glContext_->setCurrent(true);
  glContext_->markRealContext();
  quad_ = OutputPass::createQuad();
  glClearColor(0, 0, 0, 1);
  inputSpec_.set(spec);
}

// The first manager sets the origin, so that its clock starts near 0.
CameraRenderManager::CameraRenderManager() {
  clockOrigin();
}

CameraRenderManager::~CameraRenderManager() {
  // Released here, while the context's mark can still tell what the real context holds.
  try {
    releaseContext(Outputs::Dropped);
  } catch (const std::exception&) {
    // A queued task that failed was logged where it threw; what is left dies unrun.
  }
}

void CameraRenderManager::cleanup() {
  const std::lock_guard lock(mutex_);
  inputSpec_.set(std::nullopt);
  const bool here = glContext_ && makeCurrentIfFree();
  releaseGLObjects();
  // The mark stays, for the next initialize to ask.
  if (here) glContext_->clearCurrent(true);
  outputs_.clear();
}

bool CameraRenderManager::makeCurrentIfFree() {
  // Where another GL user's real context is current, there is no current GLContext, whatever the
  // thread's slot holds.
  if (const auto current = GLContext::current()) return current == glContext_;
  // Nor does the context become current there (another library's thread, an app's own GL worker):
  // that one holds none of its names, and asking the mark would call GL in it. All is handed on,
  // as from a thread without a real context. The view's and the camera's are the engine's on their
  // threads.
  if (!core::rendering::opengl::isRealContextRemembered()) return false;
  // An app may hand the real context to a new camera thread before the old one has ended.
  if (glContext_->isCurrentOnAnotherThread()) return glContext_->takeOver();
  glContext_->setCurrent(false);
  return true;
}

bool CameraRenderManager::isSetUpHere() const {
  return glContext_ && glContext_ == GLContext::current() && glContext_->standsForRealContext();
}

void CameraRenderManager::releaseGLObjects() {
  // GL does not delete a program that is in use; only in its own context is the cache right.
  if (isSetUpHere()) glContext_->useProgram(0);
  for (auto& [name, output] : outputs_) {
    output.holder->releaseGLObjects();
    output.pass.reset();
  }
  quad_.reset();
}

std::shared_ptr<GLContext::ShareGroup> CameraRenderManager::releaseContext(Outputs outputs) {
  if (!glContext_) return nullptr;
  const bool here = makeCurrentIfFree();
  const bool shared = here && glContext_->findInRealContext().group;
  // Deleted at once where the real context shows them the context's, else queued on it.
  releaseGLObjects();
  // The frame on show dies with the last holder that has it. Where that is the manager's, it goes
  // now, as the rest; where the renderer still holds it, the render thread adopts it.
  if (outputs == Outputs::Dropped) outputs_.clear();
  if (!shared) {
    // A live context whose real one shows the group deletes them at its next frame, mark and all.
    glContext_->bequeath();
    return nullptr;
  }
  // Each queued deletion asks the real context again.
  glContext_->runPendingTasks();
  glContext_->dropMark();
  std::shared_ptr<GLContext::ShareGroup> group = glContext_->shareGroup();
  glContext_->clearCurrent(false);
  return group;
}

void CameraRenderManager::addOutput(const std::string& name, const RenderOutputSpec& spec,
                                    const std::shared_ptr<FramebufferHolderBase>& holder) {
  OSTRIUM_FORCED_ASSERT(holder != nullptr);
  const std::lock_guard lock(mutex_);
  if (!outputs_.try_emplace(name, OutputData{spec, holder, nullptr}).second) {
    throwLoggedRuntimeError(
        "camera::CameraRenderManager::addOutput(): failed to add output module; already exists?");
  }
}

void CameraRenderManager::setOutput(const std::string& name, const RenderOutputSpec& spec,
                                    const std::shared_ptr<FramebufferHolderBase>& holder) {
  OSTRIUM_FORCED_ASSERT(holder != nullptr);
  const std::lock_guard lock(mutex_);
  outputs_.insert_or_assign(name, OutputData{spec, holder, nullptr});
}

void CameraRenderManager::removeOutput(const std::string& name) {
  const std::lock_guard lock(mutex_);
  outputs_.erase(name);
}

void CameraRenderManager::processFrame(std::uint64_t timestamp,
                                       const Eigen::Matrix4f& textureMatrix) {
  const std::lock_guard lock(mutex_);
  const bool initialized = inputSpec().has_value();
  if (initialized) refuseUnlessSetUpHere();
  // Deletes the frames and programs that other threads have dropped.
  if (initialized) glContext_->runPendingTasks();
  for (auto& [name, output] : outputs_) {
    // Uninitialized, an output is not drawn with what an earlier context made for it.
    if (!initialized || !output.pass) initializeOutputData(output);
    if (output.pass->program().isBuilt()) drawOutput(output, timestamp, textureMatrix);
  }
}

void CameraRenderManager::refuseUnlessSetUpHere() {
  if (isSetUpHere()) return;
  // Such as the last camera callback of a thread that has handed the real context over: the set-up
  // is the new thread's, which draws on with it.
  if (glContext_->isCurrentOnAnotherThread()) {
    throwLoggedRuntimeError(
        "camera::CameraRenderManager::processFrame(): another thread holds the GL context");
  }
  // Its cache and names are of a context that is gone: they wait for initialize or cleanup.
  inputSpec_.set(std::nullopt);
  throwLoggedRuntimeError(
      "camera::CameraRenderManager::processFrame(): the GL context is not the one of "
      "initialize()");
}

std::int64_t CameraRenderManager::currentTimestamp() const {
  const auto elapsed = std::chrono::steady_clock::now() - clockOrigin();
  // Within the first microsecond the count is still 0.
  return std::max(kFirstTimestamp,
                  std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void CameraRenderManager::initializeOutputData(OutputData& output) const {
  const std::optional<RenderInputSpec> input = inputSpec();
  if (!input) {
    throwLoggedRuntimeError("camera::CameraRenderManager::addOutput(): illegal input spec size");
  }
  const bool packedLuma = output.holder->wantsPackedLuma();
  if (!canConvert(input->inputType, output.spec.outputType, packedLuma)) {
    throwLoggedRuntimeError(
        "camera::CameraRenderManager::addOutput(): illegal input/output spec combination");
  }
  // A call on the wrong thread must not leave the output with a program that never links.
  GLContext::requireCurrent();
  fitToInput(output.spec, *input);
  output.holder->initialize(output.spec);
  output.pass = OutputPass::create(*input, output.spec, packedLuma);
  linkOrLog(output.pass->program());
}

void CameraRenderManager::drawOutput(const OutputData& output, std::uint64_t timestamp,
                                     const Eigen::Matrix4f& textureMatrix) const {
  const Framebuffer* const framebuffer = output.holder->requestFramebuffer(timestamp);
  if (!framebuffer) return;
  framebuffer->bind();
  glClear(GL_COLOR_BUFFER_BIT);
  output.pass->draw(*quad_, textureMatrix);
  // Another context will sample the image, and GL orders nothing between contexts.
  glFinish();
  output.holder->useFramebuffer();
  Framebuffer::unbind();
  output.holder->releaseFramebuffer();
}

}  // namespace camera
