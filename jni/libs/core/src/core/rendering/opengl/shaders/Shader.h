#pragma once

#include <set>
#include <string>

#include "core/rendering/opengl/GLName.h"

namespace core::rendering::opengl::shaders {

/// GLSL text that is compiled when a program attaches it, and again after each release.
class Shader {
 public:
  enum class Type { Vertex, Fragment };

  /// The name shows only in the message of a failed compile.
  Shader(Type type, std::string source, std::string name)
      : type_(type), source_(std::move(source)), name_(std::move(name)) {}
  /// A copy is not compiled.
  Shader(const Shader& other) : Shader(other.type_, other.source_, other.name_) {}
  Shader& operator=(const Shader& other) { return *this = Shader(other); }
  Shader(Shader&&) = default;
  Shader& operator=(Shader&&) = default;
  virtual ~Shader() = default;

  /// Throws the driver's complaint; false when it fails without one.
  virtual bool compile();
  virtual bool isCompiled() const { return id_.isUsable(); }
  /// What the last compile threw.
  virtual std::string log() const { return log_; }
  virtual void release();
  virtual Type type() const { return type_; }

  /// Compiles if need be.
  virtual bool attach(GLuint program);
  /// The shader is released when its last program detaches.
  virtual void detach(GLuint program);

 private:
  Type type_;
  GLName id_;
  std::string source_;
  std::string log_;
  std::set<GLuint> attachedPrograms_;
  std::string name_;
};

}  // namespace core::rendering::opengl::shaders
