#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "core/rendering/SceneGraphRenderer.h"
#include "core/rendering/opengl/renderables/CameraRenderable.h"
#include "viewer/camera/CameraRenderManager.h"
#include "viewer/camera/DelayFramebufferHolder.h"
#include "viewer/view/Lens.h"
#include "viewer/view/SceneSkeleton.h"

/// Draws a scene over the camera's picture. Times are in microseconds.
///
/// The surface events, `onDrawFrame` and `selectCameraFrame` belong to the render thread, with its
/// real context current. All else is for any thread; and, but for the picks, also for the callbacks
/// that a frame makes.
class ARRenderer {
 public:
  using Node = core::scenegraph::Node;
  using PickEntry = core::rendering::SceneGraphRenderer::PickEntry;
  using ShaderManager = core::rendering::opengl::shaders::GenericShaderManager;

  /// Without a manager there is no camera picture. Makes no GL call.
  explicit ARRenderer(const std::shared_ptr<camera::CameraRenderManager>& cameraRenderManager);
  /// Releases what the surface's context made, as `onSurfaceDestroyed` does.
  ~ARRenderer();
  ARRenderer(const ARRenderer&) = delete;
  ARRenderer& operator=(const ARRenderer&) = delete;

  /// Every surface gets a context, delay line and camera background of its own. Where the earlier
  /// surface was not destroyed, what it made is released first, as `onSurfaceDestroyed` does: in
  /// a real context that still shows its group it is deleted, elsewhere handed on.
  void onSurfaceCreated();
  /// The field of view stays until the camera is next set up.
  /// Keeps the size for the frames to come. After `onSurfaceDestroyed` in a real context that
  /// lives on, as a view's that is kept through a pause, and where that very context is current
  /// again, it first makes the surface anew there, as `onSurfaceCreated` would; else it calls no
  /// GL.
  void onSurfaceChanged(int width, int height);
  /// Keeps the mark of a real context that it is called in, so that a surface can be made anew
  /// there without `onSurfaceCreated`.
  void onSurfaceDestroyed();

  /// Does nothing without a surface that has a size, and while it waits for the camera. Makes the
  /// surface anew where `onSurfaceChanged` would. In a real context that is not the one of
  /// `onSurfaceCreated` on this thread it calls no GL. Where it draws nothing for want of a surface
  /// or of the engine's context, it logs why, once until it draws again.
  void onDrawFrame(std::uint64_t timestamp);

  /// Makes the newest camera frame that is not later than `timestamp` the background, and returns
  /// its timestamp. With no such frame the result is 0, and the background stays.
  std::uint64_t selectCameraFrame(std::uint64_t timestamp);

  /// Every frame moves the planes again, within the range. Both throw, and change nothing, unless
  /// 0 < first < second < infinity.
  void setNearAndFarPlane(float near, float far);
  void setNearAndFarPlaneRange(float min, float max);

  /// While the camera is off, the projection stays as it is, planes included.
  void setCameraEnabled(bool enabled);
  void setCameraBrightness(float brightness, std::uint64_t duration, std::uint64_t delay);
  /// Lays an animated effect over the picture. It lasts as long as the surface.
  void setProcessingCamera(bool processing, bool lite);

  /// Among what the last frame drew. The point is in normalized device coordinates.
  PickEntry pick(float x, float y, float scale) const {
    return sceneGraphRenderer_.pick({x, y}, scale);
  }
  PickEntry pickFocused() const { return sceneGraphRenderer_.pickFocused(); }

  /// Makes all renderables of a subtree drop their GL objects.
  static void resetRenderables(const std::shared_ptr<Node>& node);

  const std::shared_ptr<ShaderManager>& genericShaderManager() const {
    return genericShaderManager_;
  }
  const std::shared_ptr<core::scenegraph::SceneGraph>& sceneGraph() const { return scene_.graph; }
  const std::shared_ptr<core::scenegraph::Camera>& camera() const { return scene_.camera; }
  const std::shared_ptr<Node>& worldNode() const { return scene_.world; }
  const std::shared_ptr<Node>& detachNode() const { return scene_.detach; }
  const std::shared_ptr<Node>& screenNode() const { return scene_.screen; }
  const std::shared_ptr<Node>& uiNode() const { return scene_.ui; }
  core::animation::Timeline& timeline() { return sceneGraphRenderer_.timeline(); }

 private:
  using Background = core::rendering::opengl::renderables::CameraRenderable<
      std::shared_ptr<core::rendering::opengl::TextureBase>>;

  /// Drops what the surface's context made, and, where that context is current here, deletes it
  /// there with all that it has been left, and lets the context go. With `keepMark`, a context
  /// current here keeps its mark as `pausedContext_`.
  void releaseSurface(bool keepMark);
  /// Lets the context of a destroyed surface go: its mark is dropped where the real context shows
  /// it, else handed on.
  void retirePausedContext();
  /// Whether the real context of a destroyed surface is current again. Asks its mark, and so GL,
  /// only in a real context of that one's handle that the engine knows on this thread; gives the
  /// paused context up where the mark is not found, so that it is asked once.
  bool isPausedContextCurrent();
  /// Whether the mark of a destroyed surface's context may be asked here: in a real context of
  /// that one's handle that the engine knows on this thread, with none of its contexts current.
  bool mayAskPausedMark() const;
  /// Makes the surface anew where the real context of a destroyed one is current again.
  void resumeSurface();
  enum class Idle { Drawing, NoSurface, NotTheEnginesContext, NoSize };
  /// Logs why a frame draws nothing, once for a stretch of such frames.
  void noteIdle(Idle reason);
  /// False when the frame is to be skipped.
  bool prepareFrame();
  void adaptNearAndFarPlane();

  // These need `mutex_`.
  /// False while the camera is not ready.
  bool setupCameraNode();
  void setupCameraProjection(view::Size image);
  void applyPlanes();

  core::rendering::SceneGraphRenderer sceneGraphRenderer_;
  const view::SceneSkeleton scene_;
  /// The render thread's, from `onSurfaceCreated` until the surface goes.
  std::shared_ptr<core::rendering::opengl::GLContext> glContext_;
  /// That of the real context of `onSurfaceCreated`: on a thread where the engine drew in others
  /// before, their handles may have come back for contexts of the app's.
  const void* viewContextHandle_ = nullptr;
  /// After `onSurfaceDestroyed` in the real context of the surface, which may live on: its mark
  /// tells that very context from a new one that has its handle.
  std::shared_ptr<core::rendering::opengl::GLContext> pausedContext_;
  /// Of the render thread: why the last frame drew nothing.
  Idle idle_ = Idle::Drawing;
  const std::shared_ptr<ShaderManager> genericShaderManager_ = std::make_shared<ShaderManager>();
  const std::shared_ptr<camera::CameraRenderManager> cameraRenderManager_;

  /// Guards all below. Never held while the scene is drawn, since its callbacks call the setters.
  std::mutex mutex_;
  view::Size size_;
  view::Lens lens_;
  bool cameraEnabled_ = true;
  /// The camera feeds this surface, and the lens fits it.
  bool cameraNodeReady_ = false;
  /// The lens has been fitted at least once.
  bool projectionReady_ = false;
  // Both are empty without a surface.
  std::shared_ptr<camera::DelayFramebufferHolder> delayFramebufferHolder_;
  std::shared_ptr<Background> cameraRenderable_;
};
