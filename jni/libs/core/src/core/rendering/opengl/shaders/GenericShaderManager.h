#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "core/rendering/opengl/shaders/GenericShaderProgram.h"

namespace core::rendering::opengl::shaders {

/// Keeps one program for each set of options, for all who need it.
class GenericShaderManager {
 public:
  virtual ~GenericShaderManager() { clear(); }

  /// For any thread. The program may not be linked yet: call `link` before each use.
  std::shared_ptr<GenericShaderProgram> program(const GenericShaderProgram::Options& options);

  /// Releases all programs, also those that others still hold, and forgets them.
  void clear();

 private:
  std::mutex mutex_;
  std::map<GenericShaderProgram::Options, std::shared_ptr<GenericShaderProgram>> programs_;
};

}  // namespace core::rendering::opengl::shaders
