/*
 * Moves data between Java arrays and native memory, and turns a null or short array, an illegal
 * image size or a pending Java exception into a bridge error. Reads and writes pass
 * `checkedLength` before they touch an element.
 */
#include "viewer/bridge/Arrays.h"

#include <string>

#include "ostrium/util/CheckedSize.h"
#include "viewer/bridge/Guard.h"

namespace util::jni {
namespace {

constexpr char kArrayAccess[] = "util::jni: array access";

template <typename T>
jsize lengthOf(std::span<T> values) {
  // In `readArray` and `writeArray` the size fits a jsize, as a Java array at least that long has
  // been found before.
  return static_cast<jsize>(values.size());
}

}  // namespace

std::size_t checkedLength(JNIEnv* env, jarray array, std::size_t minLength) {
  if (!array) throwBridgeError("util::jni: the array is null");
  const auto length = static_cast<std::size_t>(env->GetArrayLength(array));
  // A longer array passes: with 20 elements and a minimum of 16, `readArray` copies the first 16.
  if (length < minLength) {
    throwBridgeError("util::jni: the array has " + std::to_string(length) +
                     " elements, but needs " + std::to_string(minLength));
  }
  return length;
}

std::size_t checkedPixelCount(jint width, jint height) {
  // A size without a value becomes 0, so it ends in the same error as an empty image.
  const std::size_t pixels = zembrit::util::checkedSize(width, height).value_or(0);
  if (pixels == 0) {
    throwBridgeError("util::jni: illegal image size " + std::to_string(width) + " x " +
                     std::to_string(height));
  }
  return pixels;
}

void readArray(JNIEnv* env, jfloatArray array, std::span<float> out) {
  checkedLength(env, array, out.size());
  env->GetFloatArrayRegion(array, 0, lengthOf(out), out.data());
  throwOnJavaException(env, kArrayAccess);
}

void readArray(JNIEnv* env, jbyteArray array, std::span<unsigned char> out) {
  checkedLength(env, array, out.size());
  env->GetByteArrayRegion(array, 0, lengthOf(out), reinterpret_cast<jbyte*>(out.data()));
  throwOnJavaException(env, kArrayAccess);
}

void writeArray(JNIEnv* env, jfloatArray array, std::span<const float> values) {
  checkedLength(env, array, values.size());
  env->SetFloatArrayRegion(array, 0, lengthOf(values), values.data());
  throwOnJavaException(env, kArrayAccess);
}

Eigen::Matrix4f toMatrix(JNIEnv* env, jfloatArray array) {
  // Eigen copies the floats column by column, so elements 12 to 15 become the last column. The
  // temporary lives until that is done.
  return Eigen::Matrix4f(toFloats<16>(env, array).data());
}

jfloatArray newFloatArray(JNIEnv* env, std::span<const float> values) {
  const jfloatArray array = env->NewFloatArray(lengthOf(values));
  // A failed allocation gives null and leaves an exception pending; without this check
  // `writeArray` would report a null array instead.
  throwOnJavaException(env, kArrayAccess);
  writeArray(env, array, values);
  return array;
}

jfloatArray newMatrixArray(JNIEnv* env, const Eigen::Matrix4f& matrix) {
  return newFloatArray(env, {matrix.data(), 16});
}

jintArray newIntArray(JNIEnv* env, std::span<const jint> values) {
  const jintArray array = env->NewIntArray(lengthOf(values));
  throwOnJavaException(env, kArrayAccess);
  env->SetIntArrayRegion(array, 0, lengthOf(values), values.data());
  throwOnJavaException(env, kArrayAccess);
  return array;
}

ScopedBytes::ScopedBytes(JNIEnv* env, jbyteArray array, std::size_t minLength, Access access)
    : env_(env),
      array_(array),
      access_(access),
      size_(static_cast<int>(checkedLength(env, array, minLength))),
      elements_(env->GetByteArrayElements(array, nullptr)) {
  // Throwing here means the destructor never runs, so null elements are not released.
  if (!elements_) throwBridgeError("util::jni: no memory for the content of an array");
}

ScopedBytes::~ScopedBytes() {
  // JNI_ABORT frees a copy without writing it back, so changes made under Read may be lost; 0
  // writes back and frees.
  env_->ReleaseByteArrayElements(array_, elements_, access_ == Access::Read ? JNI_ABORT : 0);
}

}  // namespace util::jni
