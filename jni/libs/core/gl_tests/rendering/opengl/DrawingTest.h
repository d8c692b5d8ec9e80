#pragma once

#include <vector>

#include "core/rendering/opengl/Texture.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "testkit/GLTest.h"

namespace core::rendering::opengl {

using Bytes = std::vector<unsigned char>;
using Program = shaders::GenericShaderProgram;

inline util::ImageData imageOf(int width, int height, util::PixelFormat format, Bytes bytes) {
  util::ImageData image;
  image.assign(width, height, format, bytes.data(), true);
  EXPECT_EQ(image.byteCount(), bytes.size());
  return image;
}

/// Red and green above blue and white.
inline util::ImageData fourColors() {
  return imageOf(2, 2, util::PixelFormat::RGB888, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
}

/// A strip from -1 to 1 that faces +z, with t = 0 at the top: position, normal, texture coordinate.
inline constexpr float kSquare[4][8] = {{-1, -1, 0, 0, 0, 1, 0, 1},
                                        {1, -1, 0, 0, 0, 1, 1, 1},
                                        {-1, 1, 0, 0, 0, 1, 0, 0},
                                        {1, 1, 0, 0, 0, 1, 1, 0}};

/// Fills the viewport, with the program in use and no buffer bound.
inline void drawSquare(Program& program) {
  program.setVertexArray(sizeof kSquare[0], &kSquare[0][0]);
  program.setTexCoordArray(sizeof kSquare[0], &kSquare[0][6]);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

/// Fills the viewport with a texture.
inline void show(TextureBase& texture) {
  Program program({.vertexArray = true, .texCoordArray = true, .texture2D0 = true});
  program.link();
  program.use(GLContext::current());
  texture.bind(GL_TEXTURE0);
  drawSquare(program);
}

/// The corners of the surface must be those of `fourColors`.
inline void expectFourColors(const host::GLSurface& surface) {
  const int right = surface.width() - 1, bottom = surface.height() - 1;
  EXPECT_THAT(surface.pixel(0, 0), testkit::IsRgb(255, 0, 0));
  EXPECT_THAT(surface.pixel(right, 0), testkit::IsRgb(0, 255, 0));
  EXPECT_THAT(surface.pixel(0, bottom), testkit::IsRgb(0, 0, 255));
  EXPECT_THAT(surface.pixel(right, bottom), testkit::IsRgb(255, 255, 255));
}

}  // namespace core::rendering::opengl
