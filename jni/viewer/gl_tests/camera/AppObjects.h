#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "camera/CameraThread.h"
#include "camera/ObjectSet.h"
#include "host/GLSurface.h"

namespace camera {

/// What an app makes in its contexts: textures of a colour each, buffers and programs, and on the
/// camera thread, unless it draws on screen only, framebuffers, each with a renderbuffer, whose
/// names are the first there, and the first texture bound on unit 0. Its framebuffers take the
/// numbers asked for first, as they do where the driver hands them out anew in every context.
class AppObjects {
 public:
  static constexpr int kTextures = 40;
  static constexpr int kBuffers = 10;
  static constexpr int kPrograms = 10;
  static constexpr int kFramebuffers = 5;

  explicit AppObjects(CameraThread& camera, std::vector<GLuint> framebuffers = {})
      : AppObjects(camera, std::move(framebuffers), kFramebuffers) {}

  /// An app that draws into no framebuffer of its own, so that the camera's renderbuffers and
  /// framebuffers take the first names there.
  struct OnScreenOnly {};
  AppObjects(CameraThread& camera, OnScreenOnly) : AppObjects(camera, {}, 0) {}

  /// What `alive` counts where all is well.
  int all() const { return kTextures + kBuffers + kPrograms + 2 * framebufferCount_; }
  /// Each with a renderbuffer.
  int framebuffers() const { return framebufferCount_; }

  int alive() const {
    const int onCamera = camera_.run([&] { return objects_.framebuffersAlive(); });
    return objects_.sharedAlive() + onCamera;
  }

  /// How many textures still hold what the app put there.
  int texturesAsMade() const { return objects_.texturesAsMade(); }

 private:
  static constexpr GLsizeiptr kBufferBytes = 16;

  AppObjects(CameraThread& camera, std::vector<GLuint> framebuffers, int framebufferCount)
      : camera_(camera), framebufferCount_(framebufferCount) {
    objects_.makeTextures(kTextures);
    objects_.makeBuffers(kBuffers);
    objects_.makePrograms(kPrograms);
    camera_.run([&] {
      objects_.makeFramebuffers(framebufferCount_, std::move(framebuffers));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, objects_.textures().front());
    });
  }

  static host::Rgba colourOf(int i) {
    return {static_cast<std::uint8_t>(5 * i + 3), static_cast<std::uint8_t>(250 - 3 * i), 77, 255};
  }

  CameraThread& camera_;
  const int framebufferCount_;
  ObjectSet objects_{colourOf, kBufferBytes};
};

}  // namespace camera
