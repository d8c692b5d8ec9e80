#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ostrium/thread/Locked.h"
#include "viewer/camera/FramebufferHolderBase.h"
#include "viewer/camera/OutputPass.h"

namespace camera {

/// Draws each camera frame once for every output, in a context of its own on the camera thread.
/// `initialize`, `processFrame` and `cleanup` belong to that thread; all else is for any.
class CameraRenderManager {
 public:
  CameraRenderManager();
  /// Drops its outputs, and deletes what its context made (the frame on show too, unless the
  /// renderer still holds it) and the context's mark, where the real context that is current
  /// shows them held. Anywhere else (on another thread, on the render thread, on a camera thread
  /// that has let its real context go, on a thread where another GL user's real context is current)
  /// it hands them on (`GLContext::bequeath`), and the render thread's context deletes them at its
  /// next frame where its real context shows them the camera's.
  ~CameraRenderManager();
  CameraRenderManager(const CameraRenderManager&) = delete;
  CameraRenderManager& operator=(const CameraRenderManager&) = delete;

  /// Takes the real context that is current to be a new one. Outputs stay, and are prepared anew.
  /// What the earlier context made for them is deleted where the real context holds it, and else
  /// dropped unused: after a context is lost, its names are another's. Throws, and changes
  /// nothing, unless both sides of the input are positive and a real context is current.
  void initialize(const RenderInputSpec& spec);

  /// Removes all outputs, and deletes their GL objects where they were made.
  void cleanup();

  /// Empty unless the manager is initialized.
  std::optional<RenderInputSpec> inputSpec() const { return inputSpec_.get(); }

  /// Throws when the name is taken. Other faults only show when a frame is processed.
  void addOutput(const std::string& name, const RenderOutputSpec& spec,
                 const std::shared_ptr<FramebufferHolderBase>& holder);
  /// Like addOutput, but takes the place of an output of that name.
  void setOutput(const std::string& name, const RenderOutputSpec& spec,
                 const std::shared_ptr<FramebufferHolderBase>& holder);
  void removeOutput(const std::string& name);

  /// Draws the camera textures, which the caller has bound, for the outputs in the order of their
  /// names. Throws when it comes to one that cannot be prepared. Where the real context is no
  /// longer the one of `initialize`, throws and changes nothing in GL: the manager then counts as
  /// not initialized until the next `initialize`. On a thread that does not hold the context while
  /// another does, as after that one has taken it over, throws and changes nothing at all.
  void processFrame(std::uint64_t timestamp, const Eigen::Matrix4f& textureMatrix);

  /// Microseconds since the first manager of the process was made, from a clock that a change of
  /// the wall clock (by network time, or by the user) does not move: it never falls, not even from
  /// one manager to the next, which a tracker kept across them relies on, and is never 0, which
  /// callers take for "no frame".
  std::int64_t currentTimestamp() const;

 private:
  struct OutputData {
    RenderOutputSpec spec;
    std::shared_ptr<FramebufferHolderBase> holder;
    /// Empty until the output is prepared.
    std::unique_ptr<OutputPass> pass;
  };

  /// Makes the context the calling thread's, unless that thread has another, or the real context
  /// that is current is none of the engine's, or another thread has this one and has not handed
  /// its real context over to the calling thread. Tells whether the context is the thread's now.
  bool makeCurrentIfFree();
  /// Whether the thread's GLContext is the manager's, and the real context the one it stands for.
  bool isSetUpHere() const;
  /// Throws unless the manager is set up here. Where the context is lost, the manager counts as not
  /// initialized; where another thread holds it, nothing changes.
  void refuseUnlessSetUpHere();
  /// Drops what the context made for the outputs, which stay registered. Each name is deleted only
  /// where the real context holds it.
  void releaseGLObjects();
  enum class Outputs { Kept, Dropped };
  /// Drops all that the context made, its mark too, and the thread's slot; with the outputs, also
  /// what their holders still keep. Returns its share group if the real context that is current
  /// shares it; else hands all that on.
  std::shared_ptr<core::rendering::opengl::GLContext::ShareGroup> releaseContext(Outputs outputs);
  void initializeOutputData(OutputData& output) const;
  void drawOutput(const OutputData& output, std::uint64_t timestamp,
                  const Eigen::Matrix4f& textureMatrix) const;

  /// The renderer asks for it while a frame is being processed, so it has a lock of its own.
  zembrit::thread::Locked<std::optional<RenderInputSpec>> inputSpec_;

  /// Guards all below, and is held for the whole of a frame.
  std::mutex mutex_;
  std::shared_ptr<core::rendering::opengl::GLContext> glContext_;
  std::map<std::string, OutputData> outputs_;
  std::unique_ptr<core::rendering::opengl::VertexBufferObject> quad_;
};

}  // namespace camera
