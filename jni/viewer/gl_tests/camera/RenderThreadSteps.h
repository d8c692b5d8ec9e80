#pragma once

#include <gtest/gtest.h>

#include <cstdint>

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

/// What EGL may do, and Mesa does not: hand a lost context's handle to the real context that is
/// current now, which then passes for the engine's on the thread, where only its mark can tell it.
inline void passForTheLostContext() {
  core::rendering::opengl::rememberRealContext();
}

}  // namespace camera
