#include "viewer/camera/CameraRenderManager.h"

#include <stdexcept>

#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace camera {
namespace {

using core::rendering::opengl::Framebuffer;
using core::rendering::opengl::GLContext;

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
  const std::lock_guard lock(mutex_);
  std::shared_ptr<GLContext::ShareGroup> earlierGroup;
  if (dropGLObjects()) {
    // The app's YUVTextureHolder may still hold textures of the earlier context. In the group they
    // stay deletable, as the real context that is current is the earlier one.
    earlierGroup = glContext_->shareGroup();
    glContext_->clearCurrent(true);
  }
  glContext_ = std::make_shared<GLContext>(std::move(earlierGroup));
  glContext_->setCurrent(true);
  quad_ = OutputPass::createQuad();
  mark_.emplace();
  glClearColor(0, 0, 0, 1);
  inputSpec_.set(spec);
}

CameraRenderManager::~CameraRenderManager() {
  // Off the thread's slot the members' names are only queued on the earlier GLContext, which dies
  // with them, its queue unrun.
  if (isCurrent() && !earlierObjectsAreHere()) glContext_->clearCurrent(false);
}

void CameraRenderManager::cleanup() {
  const std::lock_guard lock(mutex_);
  inputSpec_.set(std::nullopt);
  if (dropGLObjects()) glContext_->clearCurrent(true);
  outputs_.clear();
}

bool CameraRenderManager::isCurrent() const {
  return glContext_ && glContext_ == GLContext::current();
}

bool CameraRenderManager::earlierObjectsAreHere() const {
  return isCurrent() && mark_ && mark_->isInCurrentContext();
}

bool CameraRenderManager::dropGLObjects() {
  if (!earlierObjectsAreHere()) {
    abandonGLObjects();
    return false;
  }
  releaseGLObjects();
  return true;
}

void CameraRenderManager::releaseGLObjects() {
  // GL does not delete a program that is in use.
  if (isCurrent()) glContext_->useProgram(0);
  // Where the context is still current. Its objects would otherwise live on in the renderer's.
  for (auto& [name, output] : outputs_) {
    output.holder->releaseGLObjects();
    output.pass.reset();
  }
  quad_.reset();
  mark_.reset();
}

void CameraRenderManager::abandonGLObjects() {
  // Neither the pending deletions nor the objects may reach GL: in the context that is current
  // their names may be the app's. Off the thread's slot, the GLContext only queues them, and never
  // runs them: it dies unrun with the next initialize or the manager. Its share group goes with it,
  // so the names of an app's YUVTextureHolder count as lost, and are made anew at its next upload.
  if (isCurrent()) glContext_->clearCurrent(false);
  releaseGLObjects();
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
  // Deletes the frames and programs that other threads have dropped.
  if (glContext_) glContext_->runPendingTasks();
  for (auto& [name, output] : outputs_) {
    if (!output.pass) initializeOutputData(output);
    if (output.pass->program().isBuilt()) drawOutput(output, timestamp, textureMatrix);
  }
}

std::int64_t CameraRenderManager::currentTimestamp() const {
  const auto elapsed = std::chrono::system_clock::now() - startTime_;
  return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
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
