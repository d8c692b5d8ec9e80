#include "viewer/bridge/Bitmaps.h"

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

constexpr char kNewBitmap[] = "util::jni::newBitmap()";

template <typename... Arguments>
LocalRef<> callFactory(JNIEnv* env, const char* className, const char* name, const char* signature,
                       Arguments... arguments) {
  const LocalRef type = findClass(env, className);
  const jmethodID method = env->GetStaticMethodID(type.get(), name, signature);
  throwOnJavaException(env, kNewBitmap);
  LocalRef result(env, env->CallStaticObjectMethod(type.get(), method, arguments...));
  throwOnJavaException(env, kNewBitmap);
  if (!result) throwLoggedRuntimeError(std::string(kNewBitmap) + ": " + name + " gave null");
  return result;
}

template <typename T>
void copyWithoutPadding(const Image<T>& source, ImageData& target) {
  target.resize(source.width, source.height,
                sizeof(T) == 2 ? PixelFormat::RGB565 : PixelFormat::RGBA8888);
  Image<T> view(target.data, source.width, source.height,
                source.width * static_cast<int>(sizeof(T)));
  copyImage(source, view);
}

}  // namespace

LocalRef<> newBitmap(JNIEnv* env, int width, int height, bool rgb565) {
  checkedPixelCount(width, height);
  const LocalRef name(env, newString(env, rgb565 ? "RGB_565" : "ARGB_8888"));
  const LocalRef config =
      callFactory(env, "android/graphics/Bitmap$Config", "valueOf",
                  "(Ljava/lang/String;)Landroid/graphics/Bitmap$Config;", name.get());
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
