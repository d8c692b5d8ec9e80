/*
 * Lets Java fill an external GL texture that the engine draws. When the engine asks for the
 * texture, Java is first given a GL name if there is none, and is then told to update the picture.
 */
#include "viewer/media/VideoTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "core/scenegraph/VisibilityQueue.h"

namespace core::rendering::opengl {

VideoTexture::VideoTexture(JNIEnv* env, jobject self, std::shared_ptr<model::Player> player,
                           bool pauseWhenInvisible)
    : VideoTextureBase(std::move(player), pauseWhenInvisible),
      javaTexture_(env, self),
      initializeMethod_(javaTexture_.findMethod(env, "initialize", "(I)V")),
      updateMethod_(javaTexture_.findMethod(env, "update", "()V")) {}

void VideoTexture::setSize(int width, int height) {
  // Keeps zero out of the division in aspectRatio.
  if (width <= 0 || height <= 0) throwLoggedRuntimeError("VideoTexture::setSize(): illegal size");
  size_.set({width, height});
}

float VideoTexture::aspectRatio() const {
  // One copy holds both sides, so a setSize on another thread cannot mix an old width with a new
  // height.
  const Size size = size_.get();
  return static_cast<float>(size.width) / static_cast<float>(size.height);
}

Eigen::Matrix4f VideoTexture::textureMatrix() const {
  return matrix_.get().value_or(Eigen::Matrix4f::Identity());
}

GLenum VideoTexture::textureTarget() const {
  return GL_TEXTURE_EXTERNAL_OES;
}

opengl::TextureBase* VideoTexture::getTexture(std::uint64_t) {
  // No name is made unless there is a Java object to fill it.
  if (name() == 0 && javaTexture_.get(::util::jni::currentJNIEnv())) giveJavaAName();
  javaTexture_.callVoid(updateMethod_);
  return this;
}

void VideoTexture::giveJavaAName() {
  const GLuint name = name_.makeIfNone();
  // Zero also means that a name already existed, so Java is not initialized twice with the same
  // one.
  if (name != 0) javaTexture_.callVoid(initializeMethod_, static_cast<jint>(name));
}

void VideoTexture::queueVisibilityObservers(VisibilityQueue& queue,
                                            const std::shared_ptr<scenegraph::FrameItem>&) {
  queue.queue(std::static_pointer_cast<VideoTexture>(shared_from_this()));
}

}  // namespace core::rendering::opengl
