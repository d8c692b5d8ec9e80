#pragma once

#include <atomic>
#include <optional>

#include "core/rendering/opengl/TextureBase.h"
#include "viewer/bridge/JavaObject.h"
#include "viewer/media/Player.h"
#include "viewer/media/VideoTextureBase.h"
#include "viewer/media/VideoTextureName.h"

namespace core::rendering::opengl {

/// An external texture that Java fills with a player's frames. The GL name is the engine's: Java
/// is given it to fill, and the engine deletes it, as it does every name that it makes. Any thread
/// may call the setters, also from inside Java's `update`.
///
/// Both bases derive from model::TextureBase. Convert to that through VideoTextureBase.
class VideoTexture : public model::VideoTextureBase, public opengl::TextureBase {
 public:
  VideoTexture(JNIEnv* env, jobject self, std::shared_ptr<model::Player> player,
               bool pauseWhenInvisible);

  /// Ends the calls to Java.
  void destroy() { javaTexture_.release(); }
  /// Drops the GL name (`VideoTextureName`). Java is given a new one at the next use.
  void reset() override { name_.drop(); }

  /// Throws unless both sides are positive. The size is 1 x 1 until it is set.
  void setSize(int width, int height);
  int width() const override { return size_.get().width; }
  int height() const override { return size_.get().height; }
  float aspectRatio() const override;

  virtual void setSplitAlpha(bool split) { splitAlpha_ = split; }
  bool hasSplitAlpha() const override { return splitAlpha_; }
  bool hasAlpha() const override { return splitAlpha_; }

  void setTextureMatrix(const Eigen::Matrix4f& matrix) override { matrix_.set(matrix); }
  bool hasTextureMatrix() const override { return matrix_.get().has_value(); }
  Eigen::Matrix4f textureMatrix() const override;

  GLuint name() const override { return name_.get(); }
  GLenum textureTarget() const override;

  /// Has Java update the picture, each time.
  opengl::TextureBase* getTexture(std::uint64_t timestamp) override;

  void visibilityChanged(bool visible) override { VideoTextureBase::visibilityChanged(visible); }
  void queueVisibilityObservers(VisibilityQueue& queue,
                                const std::shared_ptr<scenegraph::FrameItem>& item) override;

 private:
  struct Size {
    int width;
    int height;
  };

  void giveJavaAName();

  ::util::jni::JavaObject javaTexture_;
  const ::util::jni::JavaObject::Method initializeMethod_, updateMethod_;
  zembrit::thread::Locked<Size> size_{Size{1, 1}};
  zembrit::thread::Locked<std::optional<Eigen::Matrix4f>> matrix_;
  std::atomic<bool> splitAlpha_{false};
  VideoTextureName name_;
};

}  // namespace core::rendering::opengl
