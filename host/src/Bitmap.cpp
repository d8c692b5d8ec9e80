#include <android/bitmap.h>

namespace {

/// Calls a method of the Java stand-in that has no arguments. Null for a null bitmap.
jobject call(JNIEnv* env, jobject bitmap, const char* name, const char* signature) {
  if (!bitmap) return nullptr;
  const jclass type = env->GetObjectClass(bitmap);
  const jobject result = env->CallObjectMethod(bitmap, env->GetMethodID(type, name, signature));
  env->DeleteLocalRef(type);
  return env->ExceptionCheck() ? nullptr : result;
}

/// Releases what `call` gave, and turns it into a result code.
int finish(JNIEnv* env, jobject result) {
  if (!result) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  env->DeleteLocalRef(result);
  return ANDROID_BITMAP_RESULT_SUCCESS;
}

}  // namespace

int AndroidBitmap_getInfo(JNIEnv* env, jobject bitmap, AndroidBitmapInfo* info) {
  const auto description = static_cast<jintArray>(call(env, bitmap, "describe", "()[I"));
  if (description) {
    constexpr int kFields = sizeof(AndroidBitmapInfo) / sizeof(jint);
    env->GetIntArrayRegion(description, 0, kFields, reinterpret_cast<jint*>(info));
  }
  return finish(env, description);
}

int AndroidBitmap_lockPixels(JNIEnv* env, jobject bitmap, void** pixels) {
  const jobject buffer = call(env, bitmap, "lock", "()Ljava/nio/ByteBuffer;");
  if (buffer) *pixels = env->GetDirectBufferAddress(buffer);
  return finish(env, buffer);
}

int AndroidBitmap_unlockPixels(JNIEnv* env, jobject bitmap) {
  return finish(env, call(env, bitmap, "unlock", "()Ljava/nio/ByteBuffer;"));
}
