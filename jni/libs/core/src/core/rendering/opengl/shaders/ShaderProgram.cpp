/*
 * Links a set of shaders into a GL program and answers for its locations. `link` attaches the
 * shaders, which compiles them as needed, fixes the standard attribute locations, links, and lets
 * the shader objects go. Only then do `use` and the lookups work; before that they throw.
 * Locations found are cached by name until the program is released.
 */
#include "core/rendering/opengl/shaders/ShaderProgram.h"

#include <atomic>

#include "core/rendering/opengl/shaders/InfoLog.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/ScopeExit.h"

namespace core::rendering::opengl::shaders {
namespace {

/// In the order of their locations.
constexpr const char* kFixedAttributes[] = {"in_Vertex", "in_TexCoord", "in_Normal", "in_Color"};
constexpr int kHighestExpectedLocation = 10;

std::atomic<std::uint32_t> lastSerial{0};

}  // namespace

// The increment comes first, so the first serial is 1. The counter is atomic, so programs made on
// different threads do not share a number.
ShaderProgram::ShaderProgram() : serial_(++lastSerial) {}

bool ShaderProgram::link() {
  if (isBuilt()) return true;
  // Clears what is left of a program whose context has died. The call is virtual, so a subclass
  // drops its own state here as well.
  release();
  linkLog_.clear();
  program_ = GLName::generate(GLName::Kind::Program);
  if (program_.get() == 0) return false;

  bool linked = false;
  // Covers the early return, a failed link and a throw from a compile alike. It runs on leaving
  // the function, so the info log below is still read from a live program.
  const zembrit::util::ScopeExit releaseOnFailure([&] {
    if (!linked) release();
  });
  if (!attachShaders()) return false;
  linked = linkAttachedShaders();
  if (linked) return true;
  linkLog_ = infoLog();
  if (!linkLog_.empty()) throwLoggedRuntimeError(linkLog_);
  return false;
}

bool ShaderProgram::attachShaders() {
  for (const auto& shader : shaders_) {
    if (shader->attach(program_.get())) continue;
    if (!shader->isCompiled()) linkLog_ = shader->log();
    return false;
  }
  return true;
}

bool ShaderProgram::linkAttachedShaders() {
  GLuint location = 0;
  // Bindings take effect only at the next link, so they must come before it. Names that the
  // shaders lack do no harm.
  for (const char* name : kFixedAttributes) glBindAttribLocation(program_.get(), location++, name);
  glLinkProgram(program_.get());
  const bool linked = hasStatus(GL_LINK_STATUS);
  for (const auto& shader : shaders_) {
    // A linked program keeps its own executable, so the shader objects can go. Their text stays
    // for another link.
    shader->detach(program_.get());
    shader->release();
  }
  return linked;
}

bool ShaderProgram::hasStatus(GLenum status) const {
  GLint value = GL_FALSE;
  glGetProgramiv(program_.get(), status, &value);
  return value != GL_FALSE;
}

std::string ShaderProgram::infoLog() const {
  return readInfoLog(program_.get(), glGetProgramiv, glGetProgramInfoLog);
}

// The answer depends on the GL state of the moment, so it tells most just before a draw. Failure
// shows in the return value and the log, not as a throw.
bool ShaderProgram::validate() {
  validationLog_.clear();
  if (!isBuilt()) {
    validationLog_ = "Validation failed: program not built";
    return false;
  }
  glValidateProgram(program_.get());
  if (hasStatus(GL_VALIDATE_STATUS)) return true;
  validationLog_ = infoLog();
  return false;
}

void ShaderProgram::use(const std::shared_ptr<GLContext>& context) {
  if (!isBuilt()) {
    throwLoggedRuntimeError(
        "core::rendering::opengl::shaders::ShaderProgram::use: shader program not built");
  }
  context->useProgram(program_.get());
}

void ShaderProgram::release() {
  // Needs the program's name, so it comes before the reset. Shaders already detached by the link
  // ignore it.
  for (const auto& shader : shaders_) shader->detach(program_.get());
  program_.reset();
  uniformLocations_.clear();
  attributeLocations_.clear();
}

int ShaderProgram::uniformLocation(const std::string& name) {
  return locationHelper(name, uniformLocations_, glGetUniformLocation);
}

int ShaderProgram::attributeLocation(const std::string& name) {
  return locationHelper(name, attributeLocations_, glGetAttribLocation);
}

int ShaderProgram::locationHelper(const std::string& name, Locations& cache,
                                  PFNGLGETUNIFORMLOCATIONPROC lookUp) const {
  if (!isBuilt()) {
    throwLoggedRuntimeError(
        "ShaderProgram::locationHelper program not built, location not available for " + name);
  }
  if (const auto known = cache.find(name); known != cache.end()) return known->second;
  const int location = lookUp(program_.get(), name.c_str());
  // A missing name is not cached, so asking for it again goes to GL each time.
  if (location != -1) cache.emplace(name, location);
  return location;
}

void ShaderProgram::enableVertexAttribArrays(GLContext& context, int first, int count) {
  if (first < 0) return;
  for (int i = 0; i < count; ++i) context.enableVertexAttribArray(first + i);
}

void ShaderProgram::disableVertexAttribArrays(GLContext& context, int first, int count) {
  if (first < 0) return;
  for (int i = 0; i < count; ++i) context.disableVertexAttribArray(first + i);
}

void ShaderProgram::setVertexAttribPointer(int location, int components, int stride,
                                           bool normalized, GLenum type, const void* pointer,
                                           int elementSize) {
  if (location < 0) return;
  if (location > kHighestExpectedLocation) {
    zembrit::LogMessage(zembrit::LogLevel::Error, "ShaderProgram")
        << "WTF, attributeLocation has a weird value! " << location;
  }
  // 16 components make 4 columns of 4 rows and 9 make 3 of 3; anything else is a single column, so
  // 2 gives 1 column of 2 rows.
  const int columns = components == 16 ? 4 : components == 9 ? 3 : 1;
  const int rows = components / columns;
  // An offset is no real pointer, so the sum is formed as a number.
  auto address = reinterpret_cast<std::uintptr_t>(pointer);
  // A float mat4 steps by 4 * 4 = 16 bytes, so its columns start at 0, 16, 32 and 48. The stride
  // goes from vertex to vertex and is the same for each column; a stride of 0 would make GL take
  // each column as tightly packed by itself.
  for (int column = 0; column < columns; ++column, address += rows * elementSize) {
    glVertexAttribPointer(location + column, rows, type, normalized, stride,
                          reinterpret_cast<const void*>(address));
  }
}

}  // namespace core::rendering::opengl::shaders
