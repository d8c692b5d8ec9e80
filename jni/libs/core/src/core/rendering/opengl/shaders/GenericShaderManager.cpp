/*
 * Makes a program at the first request for its options and shares it from then on, under one
 * mutex.
 */
#include "core/rendering/opengl/shaders/GenericShaderManager.h"

namespace core::rendering::opengl::shaders {

std::shared_ptr<GenericShaderProgram> GenericShaderManager::program(
    const GenericShaderProgram::Options& options) {
  const std::lock_guard lock(mutex_);
  if (const auto known = programs_.find(options); known != programs_.end()) return known->second;
  return programs_.emplace(options, std::make_shared<GenericShaderProgram>(options)).first->second;
}

void GenericShaderManager::clear() {
  const std::lock_guard lock(mutex_);
  // Dropping the map's reference would not release a program that a renderable still holds.
  for (const auto& [options, program] : programs_) program->release();
  programs_.clear();
}

}  // namespace core::rendering::opengl::shaders
