#pragma once

namespace testkit {

/// Whether the program's EGL calls go through the stand-in that gives every new context the handle
/// of the last one destroyed (`QUELM_EGL_RECYCLES_HANDLES=1`, in a program that links
/// testkit_recycledegl).
bool recyclesEGLHandles();

}  // namespace testkit
