/*
 * Gives a holder's framebuffer an empty, linearly filtered texture as its colour attachment;
 * whether GL can draw into that format is left for the caller to check.
 */
#include "viewer/camera/FramebufferHolderBase.h"

namespace camera {

using namespace core::rendering::opengl;

std::shared_ptr<Texture> FramebufferHolderBase::attachNewTexture(Framebuffer& framebuffer,
                                                                 int width, int height,
                                                                 core::util::PixelFormat format) {
  // Units 0 and 1 hold the frame that is about to be drawn.
  constexpr GLenum kSpareUnit = GL_TEXTURE2;
  auto texture = std::make_shared<Texture>(GL_LINEAR, GL_LINEAR);
  texture->upload(kSpareUnit, {width, height, format});
  texture->unbind(kSpareUnit);
  // Later texture calls that name no unit then act on unit 0, not on the spare one.
  GLContext::requireCurrent()->activeTexture(GL_TEXTURE0);
  framebuffer.attachTexture(*texture, GL_COLOR_ATTACHMENT0);
  return texture;
}

}  // namespace camera
