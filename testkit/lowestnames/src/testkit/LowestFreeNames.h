#pragma once

namespace testkit {

// A program that links testkit_lowestnames gets textures, buffers, framebuffers and renderbuffers
// from glGen* at the lowest number that is neither an object of the current context nor handed out
// and not yet deleted: GL ES 2 lets a bind make an object at any number, so the stand-ins leave the
// making to GL. Programs keep GL's own numbers, as glCreateProgram makes the object.

/// How many names the stand-ins have handed out since the program started.
int lowestFreeNamesHandedOut();

}  // namespace testkit
