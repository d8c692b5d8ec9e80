/*
 * Plays the part of an app that uses GL in the same context as the engine: it names textures,
 * fills them and draws one over a rectangle of the viewport. A drawing first reads the state into
 * SavedState, then builds a Program for this one use. When it returns, their destructors delete
 * the program and put the saved state back. The functions work on the current context and on the
 * texture that the caller has bound.
 */
#include "host/AppDrawing.h"

#include <GLES2/gl2.h>

#include <array>
#include <stdexcept>

namespace host::app {
namespace {

constexpr char kVertexShader[] = R"(
attribute vec2 corner;
varying vec2 where;
void main() {
  where = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
})";

// Uploads start with the top row of the picture, at texture coordinate 0, while `where.y` grows
// upwards. Without the flip the picture would stand on its head.
constexpr char kFragmentShader[] = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 where;
void main() {
  gl_FragColor = texture2D(picture, vec2(where.x, 1.0 - where.y));
})";

GLint readInteger(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

// Does not look at the compile status: a shader that failed to compile makes the link fail, which
// Program checks.
GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

/// Its own attribute is one that the engine leaves alone in the view's context.
GLuint cornerAttribute() {
  // Attributes count from 0, so with 16 of them this is 14, the last but one. ES 2.0 promises at
  // least 8.
  return static_cast<GLuint>(readInteger(GL_MAX_VERTEX_ATTRIBS) - 2);
}

/// Made and deleted at each drawing, so that it belongs to no context in particular.
class Program {
 public:
  Program() : name_(glCreateProgram()) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(name_, vertex);
    glAttachShader(name_, fragment);
    // Has to come before the link, which is when a binding takes effect.
    glBindAttribLocation(name_, cornerAttribute(), "corner");
    glLinkProgram(name_);
    // Only marks the shaders, which stay alive for as long as they are attached to the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (!linked) {
      // The destructor does not run for an object whose constructor throws.
      glDeleteProgram(name_);
      throw std::runtime_error("host: the app's program does not link");
    }
  }
  ~Program() { glDeleteProgram(name_); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  GLuint name() const { return name_; }

 private:
  GLuint name_;
};

/// What drawing changes, read before and put back after.
class SavedState {
 public:
  SavedState()
      : program_(readInteger(GL_CURRENT_PROGRAM)),
        arrayBuffer_(readInteger(GL_ARRAY_BUFFER_BINDING)),
        blend_(glIsEnabled(GL_BLEND)),
        depthTest_(glIsEnabled(GL_DEPTH_TEST)),
        cullFace_(glIsEnabled(GL_CULL_FACE)) {
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
  }
  ~SavedState() {
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    setEnabled(GL_BLEND, blend_);
    setEnabled(GL_DEPTH_TEST, depthTest_);
    setEnabled(GL_CULL_FACE, cullFace_);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  const std::array<GLint, 4>& viewport() const { return viewport_; }

 private:
  static void setEnabled(GLenum capability, GLboolean enabled) {
    (enabled ? glEnable : glDisable)(capability);
  }

  GLint program_;
  GLint arrayBuffer_;
  GLboolean blend_;
  GLboolean depthTest_;
  GLboolean cullFace_;
  std::array<GLint, 4> viewport_{};
};

}  // namespace

unsigned makeTextureName() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

void uploadToBoundTexture(int width, int height, const Rgba* pixels) {
  const GLint alignment = readInteger(GL_UNPACK_ALIGNMENT);
  // Rows are packed without gaps. An alignment of one pixel, four bytes, adds no padding at any
  // width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, sizeof(Rgba));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The default filter wants mipmaps. This texture has none, and would count as incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void drawBoundTexture(int left, int top, int width, int height) {
  constexpr std::array<GLfloat, 8> kCorners = {-1, -1, 1, -1, -1, 1, 1, 1};
  // Must come before the program. It then reads the state before any change, restores it even if
  // the program throws, and is destroyed last. The program is by then marked for deletion, and
  // goes once glUseProgram puts the former one back.
  const SavedState saved;
  const Program program;
  const GLuint corner = cornerAttribute();
  glUseProgram(program.name());
  glUniform1i(glGetUniformLocation(program.name(), "picture"), 0);
  // With a buffer bound, the pointer below would be taken as an offset into it rather than as the
  // address of the corners.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glVertexAttribPointer(corner, 2, GL_FLOAT, GL_FALSE, 0, kCorners.data());
  glEnableVertexAttribArray(corner);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  const auto& viewport = saved.viewport();
  // GL measures from the bottom and `top` from above. In a viewport at 0 and 480 high, a rectangle
  // 100 high with a top of 10 starts at 480 - 10 - 100 = 370.
  glViewport(viewport[0] + left, viewport[1] + viewport[3] - top - height, width, height);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(corner);
}

}  // namespace host::app
