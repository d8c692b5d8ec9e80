#pragma once

#include <memory>

#include "core/rendering/opengl/GLContext.h"
#include "core/util/Colors.h"
#include "host/GLSurface.h"

namespace testkit {

/// A surface and the engine's view of its context, both current on the constructing thread for as
/// long as the object lives. It starts out transparent black.
struct GLCanvas {
  explicit GLCanvas(int width = 8, int height = 8, const GLCanvas* shareWith = nullptr);
  ~GLCanvas();

  /// Clears colour and depth, which switches both write masks on.
  void clear(const core::util::Color& color);

  host::GLSurface surface;
  std::shared_ptr<core::rendering::opengl::GLContext> context;
};

}  // namespace testkit
