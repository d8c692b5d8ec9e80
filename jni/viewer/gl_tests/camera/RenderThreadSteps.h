#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "camera/CameraThread.h"
#include "core/rendering/opengl/RealContext.h"
#include "host/GLSurface.h"
#include "testkit/GLTest.h"
#include "viewer/ARRenderer.h"

namespace camera {

// Steps of the render thread that several tests take.

/// Feeds `count` frames of one grey from timestamp `from` on, each of which the view must show.
inline void showGreyFrames(CameraThread& camera, ARRenderer& renderer, const host::GLSurface& view,
                           std::uint64_t from, int count, int grey) {
  const int width = view.width();
  const int height = view.height();
  for (std::uint64_t i = from; i < from + static_cast<std::uint64_t>(count); ++i) {
    camera.feed(i, plainFrame(width, height, grey));
    ASSERT_EQ(renderer.selectCameraFrame(i), i);
    renderer.onDrawFrame(i);
    EXPECT_THAT(view.pixel(width / 2, height / 2), testkit::IsRgb(grey, grey, grey));
  }
}

/// What GLSurfaceView does when the view's context is lost: the old one is released and destroyed,
/// and only then is the new one made and made current. So EGL may give the new one the lost one's
/// handle: a phone's often does, Mesa now and then (in most runs under TSan), and testkit's
/// recycling stand-in always.
inline void replaceTheViewsContext(std::unique_ptr<host::GLSurface>& view) {
  const int width = view->width();
  const int height = view->height();
  host::GLSurface::releaseCurrent();
  view.reset();
  view = std::make_unique<host::GLSurface>(width, height);
  view->makeCurrent();
}

/// What GLSurfaceView does to its context at a pause: with `setPreserveEGLContextOnPause(true)` it
/// destroys the window surface alone, and the context lives on; else it destroys the context too.
enum class Pause { KeepingTheContext, LosingTheContext };

/// An app's onPause queues onSurfaceDestroyed on the GL thread, where it runs before the view's
/// own onPause; then the view lets its surface, and its context where it keeps none, go.
inline void pauseTheView(ARRenderer& renderer, std::unique_ptr<host::GLSurface>& view,
                         Pause pause) {
  renderer.onSurfaceDestroyed();
  host::GLSurface::releaseCurrent();
  if (pause == Pause::LosingTheContext) view.reset();
}

/// GLSurfaceView at resume: a new window surface, in the context kept or in a new one; it calls
/// onSurfaceCreated only in a new context, and onSurfaceChanged after every new surface.
inline void resumeTheView(ARRenderer& renderer, std::unique_ptr<host::GLSurface>& view, Pause pause,
                          int width, int height) {
  if (pause == Pause::LosingTheContext) view = std::make_unique<host::GLSurface>(width, height);
  view->makeCurrent();
  if (pause == Pause::LosingTheContext) renderer.onSurfaceCreated();
  renderer.onSurfaceChanged(width, height);
}

/// What a new real context with a lost one's handle amounts to, on any EGL: it passes for the
/// engine's on the thread, where only the engine's mark can tell it.
inline void passForTheLostContext() {
  core::rendering::opengl::rememberRealContext();
}

}  // namespace camera
