#pragma once

#include "host/GLSurface.h"

namespace host {

/// What an app's own GL code does around the engine's, in the current context. Each call puts back
/// all the state that it changes, as the engine asks of an app.
namespace app {

/// A new texture name, bound nowhere yet.
unsigned makeTextureName();

/// Fills the 2D texture bound on unit 0, as GLUtils.texImage2D does on a phone.
void uploadToBoundTexture(int width, int height, const Rgba* pixels);

/// Draws the 2D texture bound on unit 0 over a rectangle of the viewport, in pixels from its top
/// left corner, with a program of its own and no blending or depth test.
void drawBoundTexture(int left, int top, int width, int height);

}  // namespace app
}  // namespace host
