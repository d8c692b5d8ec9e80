#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ostrium/thread/Locked.h"
#include "viewer/camera/ContextMark.h"
#include "viewer/camera/FramebufferHolderBase.h"
#include "viewer/camera/OutputPass.h"

namespace camera {

/// Draws each camera frame once for every output, in a context of its own on the camera thread.
/// `initialize`, `processFrame` and `cleanup` belong to that thread; all else is for any.
class CameraRenderManager {
 public:
  CameraRenderManager() = default;
  /// Where the thread's GLContext still stands for a lost context, drops the GL objects unused.
  ~CameraRenderManager();
  CameraRenderManager(const CameraRenderManager&) = delete;
  CameraRenderManager& operator=(const CameraRenderManager&) = delete;

  /// Takes the real context that is current to be a new one. Outputs stay, and are prepared anew.
  /// What the earlier context made for them is deleted first if that real context is still the
  /// current one, and else dropped unused: after a context is lost, its names are another's.
  /// Throws, and changes nothing, unless both sides of the input are positive.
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
  /// names. Throws when it comes to one that cannot be prepared.
  void processFrame(std::uint64_t timestamp, const Eigen::Matrix4f& textureMatrix);

  /// Microseconds since the manager was made.
  std::int64_t currentTimestamp() const;

 private:
  struct OutputData {
    RenderOutputSpec spec;
    std::shared_ptr<FramebufferHolderBase> holder;
    /// Empty until the output is prepared.
    std::unique_ptr<OutputPass> pass;
  };

  bool isCurrent() const;
  /// Whether the real context that is current is the one where the objects were made.
  bool earlierObjectsAreHere() const;
  /// Releases what the earlier context made where it is known to be current, else abandons it.
  /// True in the first case, where the context stays current.
  bool dropGLObjects();
  /// Drops what the context made for the outputs, which stay registered. Only where it is current
  /// are the GL objects deleted.
  void releaseGLObjects();
  /// Drops the context and what it made without deleting anything.
  void abandonGLObjects();
  void initializeOutputData(OutputData& output) const;
  void drawOutput(const OutputData& output, std::uint64_t timestamp,
                  const Eigen::Matrix4f& textureMatrix) const;

  const std::chrono::system_clock::time_point startTime_ = std::chrono::system_clock::now();
  /// The renderer asks for it while a frame is being processed, so it has a lock of its own.
  zembrit::thread::Locked<std::optional<RenderInputSpec>> inputSpec_;

  /// Guards all below, and is held for the whole of a frame.
  std::mutex mutex_;
  std::shared_ptr<core::rendering::opengl::GLContext> glContext_;
  std::map<std::string, OutputData> outputs_;
  std::unique_ptr<core::rendering::opengl::VertexBufferObject> quad_;
  std::optional<ContextMark> mark_;
};

}  // namespace camera
