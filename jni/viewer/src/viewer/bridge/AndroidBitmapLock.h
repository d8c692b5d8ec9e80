#pragma once

#include <android/bitmap.h>
#include <jni.h>

#include "ostrium/img/Image.h"

/// Lends the pixels of an android.graphics.Bitmap for a part of one native call. It neither logs
/// nor throws: a bitmap that cannot be locked, null too, is of kind Other and gives no view.
class AndroidBitmapLock {
 public:
  enum class Kind : int { Other, RGB565, RGBA8888 };

  AndroidBitmapLock() = default;
  AndroidBitmapLock(JNIEnv* env, jobject bitmap) { lock(env, bitmap); }
  ~AndroidBitmapLock() { unlock(); }
  AndroidBitmapLock(const AndroidBitmapLock&) = delete;
  AndroidBitmapLock& operator=(const AndroidBitmapLock&) = delete;

  /// Unlocks the previous bitmap first.
  bool lock(JNIEnv* env, jobject bitmap);
  void unlock();

  bool isLocked() const { return pixels_ != nullptr; }
  /// Whether `info` is known, which it can be without a lock.
  bool hasInfo() const { return hasInfo_; }
  const AndroidBitmapInfo& info() const { return info_; }
  Kind kind() const;

  /// Makes `image` a view with the bitmap's own stride, valid until the unlock. False, and `image`
  /// untouched, for another kind.
  bool viewAsRGB565(zembrit::img::PairImage& image) const { return viewAs(Kind::RGB565, image); }
  bool viewAsRGBA8888(zembrit::img::RgbaImage& image) const {
    return viewAs(Kind::RGBA8888, image);
  }

  /// Calls `visit` with the view that fits the kind. False when there is none.
  template <typename Visit>
  bool withView(Visit visit) const {
    zembrit::img::PairImage rgb565;
    zembrit::img::RgbaImage rgba;
    if (viewAsRGB565(rgb565)) visit(rgb565);
    if (viewAsRGBA8888(rgba)) visit(rgba);
    return kind() != Kind::Other;
  }

 private:
  template <typename T>
  bool viewAs(Kind wanted, zembrit::img::Image<T>& image) const {
    if (kind() != wanted) return false;
    image.attach(static_cast<unsigned char*>(pixels_), static_cast<int>(info_.width),
                 static_cast<int>(info_.height), static_cast<int>(info_.stride));
    return true;
  }

  JNIEnv* env_ = nullptr;
  jobject bitmap_ = nullptr;
  AndroidBitmapInfo info_{};
  bool hasInfo_ = false;
  void* pixels_ = nullptr;
};
