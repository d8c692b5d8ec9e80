#pragma once

#include <jni.h>

#include <utility>

namespace util::jni {

/// Owns a local reference. A frame may call Java thousands of times before it returns there, and a
/// phone's table of local references is small.
template <typename Reference = jobject>
class LocalRef {
 public:
  LocalRef() = default;
  LocalRef(JNIEnv* env, Reference reference) : env_(env), reference_(reference) {}
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), reference_(other.release()) {}

  LocalRef& operator=(LocalRef other) noexcept {
    std::swap(env_, other.env_);
    std::swap(reference_, other.reference_);
    return *this;
  }

  ~LocalRef() {
    if (reference_) env_->DeleteLocalRef(reference_);
  }

  Reference get() const { return reference_; }
  explicit operator bool() const { return reference_ != nullptr; }

  /// Gives the reference up, to return it to Java.
  Reference release() { return std::exchange(reference_, nullptr); }

 private:
  JNIEnv* env_ = nullptr;
  Reference reference_ = nullptr;
};

}  // namespace util::jni
