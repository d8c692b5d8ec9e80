#pragma once

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

namespace core::rendering::opengl::shaders {

/// What the driver has to say about a shader or a program, read with the two GL calls of that kind.
inline std::string readInfoLog(GLuint name, PFNGLGETSHADERIVPROC getParameter,
                               PFNGLGETSHADERINFOLOGPROC getLog) {
  GLint length = 0;
  getParameter(name, GL_INFO_LOG_LENGTH, &length);
  if (length < 1) return {};
  std::string log(static_cast<std::size_t>(length), '\0');
  getLog(name, length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  return log;
}

}  // namespace core::rendering::opengl::shaders
