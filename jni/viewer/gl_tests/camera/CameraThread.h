#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/GLSurface.h"
#include "ostrium/img/Image.h"
#include "ostrium/log/Failure.h"
#include "ostrium/thread/ThreadPool.h"
#include "viewer/camera/CameraRenderManager.h"
#include "viewer/camera/YUVTextureHolder.h"

namespace camera {

using Nv21 = std::vector<unsigned char>;

inline Nv21 plainFrame(int width, int height, int y, int v = 128, int u = 128) {
  Nv21 frame(width * height, y);
  for (int i = 0; i < width * height / 4; ++i) {
    frame.push_back(v);
    frame.push_back(u);
  }
  return frame;
}

inline Nv21 greyFrame(const zembrit::img::GreyImage& image) {
  Nv21 frame = plainFrame(image.width, image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.row(y), image.width, frame.begin() + y * image.width);
  }
  return frame;
}

/// The texture matrix that shows a frame upright.
inline Eigen::Matrix4f topRowFirst() {
  return Eigen::Matrix4f{{1, 0, 0, 0}, {0, -1, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}};
}

/// An app's camera thread, whose context shares with the render thread's. Every call waits for its
/// work, and rethrows what that throws.
class CameraThread {
 public:
  explicit CameraThread(const host::GLSurface& shareWith) { makeContext(shareWith); }
  /// Without a real context, until it takes one over.
  CameraThread() = default;

  ~CameraThread() {
    stop();
    run(host::GLSurface::releaseCurrent);
  }

  template <typename Work>
  std::invoke_result_t<Work> run(Work work) {
    return thread_.addTask(work).get();
  }

  void start(int width, int height) {
    run([&] {
      manager->initialize({width, height, RenderInputSpec::Type::Yuv});
      replaceHolder(width, height);
    });
  }

  void feed(std::uint64_t timestamp, const Nv21& frame) {
    run([&] {
      yuv_->setupYUVFrame(frame);
      manager->processFrame(timestamp, topRowFirst());
      OSTRIUM_FORCED_ASSERT(glGetError() == GL_NO_ERROR);
    });
  }

  /// The two halves of `feed`, each on its own.
  void upload(const Nv21& frame) {
    run([&] { yuv_->setupYUVFrame(frame); });
  }
  void process(std::uint64_t timestamp) { process(*manager, timestamp); }
  /// Into `into`, which another thread may hold, as a thread's last camera callback may after it
  /// has handed its real context over.
  void process(CameraRenderManager& into, std::uint64_t timestamp) {
    run([&] { into.processFrame(timestamp, topRowFirst()); });
  }

  /// What a phone does to a paused app: the camera's context dies without a word to the engine,
  /// and the thread gets a new one, whose names start over. The holder stays, as an app may keep
  /// it.
  void loseContext(const host::GLSurface& shareWith) {
    run([&] {
      host::GLSurface::releaseCurrent();
      surface_.reset();
    });
    makeContext(shareWith);
  }

  /// What an app does that moves its camera to a new thread before the old one has ended: the
  /// earlier thread lets its real context go, and this one makes the same one current. The manager
  /// moves over; the earlier thread keeps its holder, and lives on until it is dropped.
  void takeContextOf(CameraThread& earlier) {
    earlier.run(host::GLSurface::releaseCurrent);
    surface_ = std::move(earlier.surface_);
    manager = std::exchange(earlier.manager, nullptr);
    run([&] { surface_->makeCurrent(); });
  }

  void makeHolder(int width, int height) {
    run([&] { replaceHolder(width, height); });
  }

  /// Hands the thread's holder out and takes `other` in its place, as an app does that keeps the
  /// holder of one manager while another uses the thread.
  void swapHolder(std::unique_ptr<YUVTextureHolder>& other) {
    run([&] { yuv_.swap(other); });
  }

  void dropHolder() {
    run([&] { yuv_.reset(); });
  }

  void dropManager() {
    run([&] { manager.reset(); });
  }

  /// Initializes the manager again, and goes on with the holder that the thread has.
  void restart(int width, int height) {
    run([&] { manager->initialize({width, height, RenderInputSpec::Type::Yuv}); });
  }

  void stop() {
    run([&] {
      yuv_.reset();
      if (manager) manager->cleanup();
    });
  }

  std::shared_ptr<CameraRenderManager> manager = std::make_shared<CameraRenderManager>();

 private:
  void makeContext(const host::GLSurface& shareWith) {
    run([&] {
      surface_ = std::make_unique<host::GLSurface>(1, 1, &shareWith);
      surface_->makeCurrent();
    });
  }

  /// The old one goes first, as its names may come back for the new one's textures.
  void replaceHolder(int width, int height) {
    yuv_.reset();
    yuv_ = std::make_unique<YUVTextureHolder>(width, height);
  }

  std::unique_ptr<host::GLSurface> surface_;
  std::unique_ptr<YUVTextureHolder> yuv_;
  zembrit::thread::ThreadPool thread_{1, "Camera"};
};

}  // namespace camera
