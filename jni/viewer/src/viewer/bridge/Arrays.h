#pragma once

#include <Eigen/Core>
#include <jni.h>

#include <array>
#include <cstddef>
#include <span>

// Arrays of numbers. Whatever takes one from Java throws when it is null or too short, before
// anything is read or written.

namespace util::jni {

/// Throws for null, and when there are fewer than `minLength` elements.
std::size_t checkedLength(JNIEnv* env, jarray array, std::size_t minLength = 0);

/// The number of pixels of a frame that Java describes. Throws unless both sides are positive and
/// the frame fits a buffer.
std::size_t checkedPixelCount(jint width, jint height);

/// Fills `out` from the start of the array.
void readArray(JNIEnv* env, jfloatArray array, std::span<float> out);
void readArray(JNIEnv* env, jbyteArray array, std::span<unsigned char> out);

/// Overwrites the start of the array.
void writeArray(JNIEnv* env, jfloatArray array, std::span<const float> values);

template <std::size_t N>
std::array<float, N> toFloats(JNIEnv* env, jfloatArray array) {
  std::array<float, N> values;
  readArray(env, array, values);
  return values;
}

/// From 16 floats in column-major order.
Eigen::Matrix4f toMatrix(JNIEnv* env, jfloatArray array);

jfloatArray newFloatArray(JNIEnv* env, std::span<const float> values);
/// 16 floats in column-major order.
jfloatArray newMatrixArray(JNIEnv* env, const Eigen::Matrix4f& matrix);
jintArray newIntArray(JNIEnv* env, std::span<const jint> values);

/// The content of a byte array for the length of a scope, without a copy where the VM allows.
class ScopedBytes {
 public:
  /// Under Read the bytes must not be changed; under ReadWrite changes reach Java.
  enum class Access { Read, ReadWrite };

  ScopedBytes(JNIEnv* env, jbyteArray array, std::size_t minLength = 0,
              Access access = Access::Read);
  ~ScopedBytes();
  ScopedBytes(const ScopedBytes&) = delete;
  ScopedBytes& operator=(const ScopedBytes&) = delete;

  unsigned char* data() const { return reinterpret_cast<unsigned char*>(elements_); }
  int size() const { return size_; }

 private:
  JNIEnv* env_;
  jbyteArray array_;
  Access access_;
  int size_;
  jbyte* elements_;
};

}  // namespace util::jni
