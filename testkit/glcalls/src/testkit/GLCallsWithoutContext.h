#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testkit {

/// Records the GL calls that any thread makes while EGL has no context current on it, from the
/// recorder's construction on. Only in a program that links testkit_glcalls, whose stand-ins for
/// the GL functions take the engine's calls.
class GLCallsWithoutContext {
 public:
  GLCallsWithoutContext();

  /// The functions called, in order.
  std::vector<std::string> names() const;

 private:
  std::size_t first_;
};

/// Records the GL calls that any thread makes while `context`, an EGLContext, is current on it,
/// from the recorder's construction to its end: those made in a context that is not the engine's.
class GLCallsInContext {
 public:
  explicit GLCallsInContext(const void* context);
  ~GLCallsInContext();
  GLCallsInContext(const GLCallsInContext&) = delete;
  GLCallsInContext& operator=(const GLCallsInContext&) = delete;

  /// The functions called, in order.
  std::vector<std::string> names() const;

 private:
  const void* const context_;
  std::size_t first_;
};

/// For the stand-ins: the GL library's own function of that name. Aborts where there is none.
void* realGLFunction(const char* name);
/// For the stand-ins: records the call where the calling thread has no context, or one that a
/// recorder watches.
void noteGLCall(const char* name);

}  // namespace testkit
