/*
 * Compiles GLSL text when a program first attaches it, and notes which programs hold the shader.
 * The last detach frees the GL object but keeps the text, so a later attach compiles again.
 */
#include "core/rendering/opengl/shaders/Shader.h"

#include "core/rendering/opengl/shaders/InfoLog.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace core::rendering::opengl::shaders {

bool Shader::compile() {
  if (isCompiled()) return true;
  release();
  log_.clear();
  const bool isVertex = type_ == Type::Vertex;
  id_ = {GLName::Kind::Shader, glCreateShader(isVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER)};
  if (id_.get() == 0) return false;

  const char* const text = source_.c_str();
  glShaderSource(id_.get(), 1, &text, nullptr);
  glCompileShader(id_.get());
  GLint compiled = GL_FALSE;
  glGetShaderiv(id_.get(), GL_COMPILE_STATUS, &compiled);
  if (compiled) return true;

  zembrit::LogMessage(zembrit::LogLevel::Error, "Shader") << source_;
  // Read before the release, which gives up the name that the log belongs to.
  const std::string complaint = readInfoLog(id_.get(), glGetShaderiv, glGetShaderInfoLog);
  release();
  if (complaint.empty()) return false;
  log_ = name_ + ": " + (isVertex ? "Vertex" : "Fragment") + " shader compile log " + complaint;
  throwLoggedRuntimeError(log_);
}

void Shader::release() {
  id_.reset();
  attachedPrograms_.clear();
}

bool Shader::attach(GLuint program) {
  if (program == 0 || !compile()) return false;
  glAttachShader(program, id_.get());
  attachedPrograms_.insert(program);
  return true;
}

void Shader::detach(GLuint program) {
  // The erase is also the test for being attached, so a program may detach again after its link
  // without harm.
  if (!isCompiled() || attachedPrograms_.erase(program) == 0) return;
  glDetachShader(program, id_.get());
  if (attachedPrograms_.empty()) release();
}

}  // namespace core::rendering::opengl::shaders
