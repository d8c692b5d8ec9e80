/*
 * Settles an output's size, from maxSize if a side is missing, then compares both aspects to find
 * the scale that makes the input cover it.
 */
#include "viewer/camera/RenderSpecs.h"

#include <algorithm>
#include <cmath>

#include "ostrium/log/Failure.h"

namespace camera {
namespace {

int scaled(int side, float scale) {
  return static_cast<int>(std::floor(scale * static_cast<float>(side) + 0.5f));
}

float aspect(int width, int height) {
  return static_cast<float>(width) / static_cast<float>(height);
}

}  // namespace

void fitToInput(RenderOutputSpec& output, const RenderInputSpec& input) {
  if (output.width == 0 || output.height == 0) {
    // An input of 1280x720 with maxSize 640 gets scale 0.5 and so 640x360.
    const float scale = aspect(output.maxSize, std::max(input.width, input.height));
    output.width = scaled(input.width, scale);
    output.height = scaled(input.height, scale);
  }
  if (output.width <= 0 || output.height <= 0) {
    throwLoggedRuntimeError("camera::CameraRenderManager::addOutput(): illegal output spec size");
  }
  const float inputAspect = aspect(input.width, input.height);
  const float outputAspect = aspect(output.width, output.height);
  output.transform.setIdentity();
  // A 1280x720 input on a 480x480 output scales x by about 1.78, so the quad overhangs left and
  // right.
  if (inputAspect > outputAspect) {
    output.transform(0, 0) = inputAspect / outputAspect;
  } else {
    output.transform(1, 1) = outputAspect / inputAspect;
  }
}

}  // namespace camera
