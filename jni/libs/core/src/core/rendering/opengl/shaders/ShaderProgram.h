#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "core/rendering/opengl/shaders/Shader.h"

namespace core::rendering::opengl::shaders {

/// A GL program. The attributes in_Vertex, in_TexCoord, in_Normal and in_Color are at the locations
/// 0 to 3. A program whose context has died counts as not built, and links anew.
class ShaderProgram {
 public:
  ShaderProgram();
  ShaderProgram(ShaderProgram&&) = default;
  ShaderProgram& operator=(ShaderProgram&&) = default;
  virtual ~ShaderProgram() = default;

  virtual void addShader(const std::shared_ptr<Shader>& shader) { shaders_.insert(shader); }
  /// Adds a copy.
  virtual void addShader(const Shader& shader) {
    shaders_.insert(std::make_shared<Shader>(shader));
  }

  /// True at once when built. Throws the driver's complaint; false when it fails without one.
  virtual bool link();
  virtual bool isBuilt() const { return program_.isUsable(); }
  virtual std::string linkLog() const { return linkLog_; }
  virtual bool validate();
  virtual std::string validationLog() const { return validationLog_; }
  /// Throws when not built.
  virtual void use(const std::shared_ptr<GLContext>& context);
  /// Keeps the shaders, for another link.
  virtual void release();

  /// Tells programs apart in sort keys; never 0.
  std::uint32_t serial() const { return serial_; }

  /// -1 for a name that the program does not use. They throw when it is not built.
  int uniformLocation(const std::string& name);
  int attributeLocation(const std::string& name);
  bool hasUniform(const std::string& name) { return uniformLocation(name) != -1; }
  bool hasAttribute(const std::string& name) { return attributeLocation(name) != -1; }

  /// `count` locations from `first` on; none when `first` is negative.
  static void enableVertexAttribArrays(GLContext& context, int first, int count);
  static void disableVertexAttribArrays(GLContext& context, int first, int count);

  // These act on the program in use. Matrices are column-major.
  static void setUniform1i(int location, int value) { glUniform1i(location, value); }
  static void setUniform1f(int location, float value) { glUniform1f(location, value); }
  static void setUniform2fv(int location, const float* v) { glUniform2fv(location, 1, v); }
  static void setUniform3fv(int location, const float* v) { glUniform3fv(location, 1, v); }
  static void setUniform4fv(int location, const float* v) { glUniform4fv(location, 1, v); }
  static void setUniformMatrix3fv(int location, const float* matrix) {
    glUniformMatrix3fv(location, 1, GL_FALSE, matrix);
  }
  static void setUniformMatrix4fv(int location, const float* matrix) {
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
  }
  static void setVertexAttrib1fv(GLuint location, const float* v) {
    glVertexAttrib1fv(location, v);
  }
  static void setVertexAttrib2fv(GLuint location, const float* v) {
    glVertexAttrib2fv(location, v);
  }
  static void setVertexAttrib3fv(GLuint location, const float* v) {
    glVertexAttrib3fv(location, v);
  }
  static void setVertexAttrib4fv(GLuint location, const float* v) {
    glVertexAttrib4fv(location, v);
  }

  /// 9 or 16 components are a matrix, whose columns take a location each. `pointer` may be an
  /// offset into the bound buffer. A negative location is ignored.
  static void setVertexAttribPointer(int location, int components, int stride, bool normalized,
                                     GLenum type, const void* pointer, int elementSize);

  /// The same, with the type and the element size before the flag, the stride and the pointer.
  static void setVertexAttribPointer(int location, int components, GLenum type, int elementSize,
                                     bool normalized, int stride, const void* pointer) {
    setVertexAttribPointer(location, components, stride, normalized, type, pointer, elementSize);
  }

  /// For float and for the 8-bit and 16-bit integers; only those can be normalized.
  template <typename Element>
  static void setVertexAttribPointer(int location, int components, int stride,
                                     const Element* pointer, bool normalized = false) {
    const GLenum type = glTypeOf(pointer);
    setVertexAttribPointer(location, components, stride, normalized && type != GL_FLOAT, type,
                           pointer, sizeof(Element));
  }

 private:
  using Locations = std::unordered_map<std::string, int>;

  static GLenum glTypeOf(const GLfloat*) { return GL_FLOAT; }
  static GLenum glTypeOf(const GLbyte*) { return GL_BYTE; }
  static GLenum glTypeOf(const GLubyte*) { return GL_UNSIGNED_BYTE; }
  static GLenum glTypeOf(const GLshort*) { return GL_SHORT; }
  static GLenum glTypeOf(const GLushort*) { return GL_UNSIGNED_SHORT; }

  bool attachShaders();
  bool linkAttachedShaders();
  bool hasStatus(GLenum status) const;
  std::string infoLog() const;
  int locationHelper(const std::string& name, Locations& cache,
                     PFNGLGETUNIFORMLOCATIONPROC lookUp) const;

  std::set<std::shared_ptr<Shader>> shaders_;
  GLName program_;
  std::uint32_t serial_;
  std::string linkLog_;
  std::string validationLog_;
  Locations uniformLocations_;
  Locations attributeLocations_;
};

}  // namespace core::rendering::opengl::shaders
