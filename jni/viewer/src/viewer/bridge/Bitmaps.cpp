/*
 * Makes Android bitmaps through static Java factory methods and copies the pixels of existing ones
 * into native images. Creation takes two Java calls in turn, the first giving the config that the
 * second needs, and a Java exception in either ends as an empty reference. Copying holds the pixel
 * lock until the function returns, and passes a view typed by pixel format to a template that
 * packs the rows.
 */
#include "viewer/bridge/Bitmaps.h"

#include "ostrium/util/CheckedSize.h"
#include "viewer/bridge/AndroidBitmapLock.h"
#include "viewer/bridge/Arrays.h"
#include "viewer/bridge/Classes.h"
#include "viewer/bridge/Guard.h"
#include "viewer/bridge/Strings.h"

namespace util::jni {
namespace {

using core::util::ImageData;
using core::util::PixelFormat;
using zembrit::img::Image;

// Null, and no exception pending, where Java cannot deliver.
template <typename... Arguments>
LocalRef<> callFactory(JNIEnv* env, const char* className, const char* name, const char* signature,
                       Arguments... arguments) {
  const LocalRef type(env, env->FindClass(className));
  // A failed lookup leaves an exception pending, over which no further lookup or call may be made,
  // so each step runs only if the one before it succeeded. The check below then clears whichever
  // was thrown.
  const jmethodID method = type ? env->GetStaticMethodID(type.get(), name, signature) : nullptr;
  LocalRef<> result;
  if (method) result = LocalRef(env, env->CallStaticObjectMethod(type.get(), method, arguments...));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  return result;
}

template <typename T>
void copyWithoutPadding(const Image<T>& source, ImageData& target) {
  target.resize(source.width, source.height,
                sizeof(T) == 2 ? PixelFormat::RGB565 : PixelFormat::RGBA8888);
  // Points into the target's buffer, so the resize has to come first. Its stride is exactly one
  // row of pixels: 5 RGB565 pixels take 10 bytes, whatever the source's stride.
  Image<T> view(target.data, source.width, source.height,
                source.width * static_cast<int>(sizeof(T)));
  copyImage(source, view);
}

}  // namespace

LocalRef<> newBitmap(JNIEnv* env, int width, int height, bool rgb565) {
  const int bytesPerPixel = rgb565 ? 2 : 4;
  // For 100 by 50 pixels in RGB565, the size checked is 100 * 50 * 2 = 10000 bytes.
  if (width <= 0 || height <= 0 || !zembrit::util::checkedSize(width, height, bytesPerPixel)) {
    return {};
  }
  const LocalRef name(env, newString(env, rgb565 ? "RGB_565" : "ARGB_8888"));
  const LocalRef config =
      callFactory(env, "android/graphics/Bitmap$Config", "valueOf",
                  "(Ljava/lang/String;)Landroid/graphics/Bitmap$Config;", name.get());
  if (!config) return {};
  return callFactory(env, "android/graphics/Bitmap", "createBitmap",
                     "(IILandroid/graphics/Bitmap$Config;)Landroid/graphics/Bitmap;", width, height,
                     config.get());
}

std::shared_ptr<ImageData> copyBitmap(JNIEnv* env, jobject bitmap, zembrit::LogLevel level,
                                      const char* tag) {
  const AndroidBitmapLock lock(env, bitmap);
  if (!lock.isLocked()) {
    zembrit::LogMessage(level, tag)
        << (lock.hasInfo() ? "Could not lock pixels!" : "Could not get bitmap info!");
    return nullptr;
  }
  auto copy = std::make_shared<ImageData>();
  if (!lock.withView([&](const auto& view) { copyWithoutPadding(view, *copy); })) {
    throwLoggedRuntimeError("Unsupported bitmap format");
  }
  return copy;
}

}  // namespace util::jni
