#pragma once

namespace core::rendering::opengl {

/// Whether the calling thread has a real GL context current, as EGL knows it. GL leaves a call
/// without one undefined, and a phone logs an error for each: code that can run on any thread asks
/// this before it calls GL.
bool hasCurrentRealContext();

}  // namespace core::rendering::opengl
