#pragma once

#include <jni.h>

#include <mutex>
#include <optional>
#include <variant>

#include "core/rendering/opengl/SteadyRealContext.h"
#include "viewer/bridge/Guard.h"
#include "viewer/bridge/JavaVM.h"
#include "viewer/bridge/LocalRef.h"

namespace util::jni {

/// A Java object that native code calls back, from any thread, while another may release it.
///
/// A call gives no result when the object is released, the method is missing or Java throws; the
/// exception is logged and cleared. Never call under a leaf lock: Java may call setters.
class JavaObject {
 public:
  struct Method {
    jmethodID id = nullptr;
    const char* name = "";
  };

  /// Takes a global reference, and remembers the VM.
  JavaObject(JNIEnv* env, jobject object);
  ~JavaObject();

  /// Drops the global reference. Calls that have begun keep the object until they return.
  void release();

  /// Null after `release`.
  LocalRef<> get(JNIEnv* env) const;

  /// A missing method is logged and has a null id. The name must outlive the result.
  Method findMethod(JNIEnv* env, const char* name, const char* signature) const;

  /// Returns whether the method ran to its end.
  template <typename... Arguments>
  bool callVoid(const Method& method, Arguments... arguments) const {
    return invoke(method,
                  [&](JNIEnv* env, jobject self) {
                    env->CallVoidMethod(self, method.id, arguments...);
                    return std::monostate();
                  })
        .has_value();
  }

  /// For a method that returns a number or a boolean: call(&JNIEnv::CallIntMethod, method).
  template <typename Result, typename... Arguments>
  std::optional<Result> call(Result (JNIEnv::*jniCall)(jobject, jmethodID, ...),
                             const Method& method, Arguments... arguments) const {
    return invoke(method, [&](JNIEnv* env, jobject self) {
      return (env->*jniCall)(self, method.id, arguments...);
    });
  }

  template <typename Reference = jobject, typename... Arguments>
  LocalRef<Reference> callObject(const Method& method, Arguments... arguments) const {
    auto result = invoke(method, [&](JNIEnv* env, jobject self) {
      const jobject object = env->CallObjectMethod(self, method.id, arguments...);
      return LocalRef(env, static_cast<Reference>(object));
    });
    return result ? std::move(*result) : LocalRef<Reference>();
  }

 private:
  template <typename Call>
  auto invoke(const Method& method, Call call) const
      -> std::optional<std::invoke_result_t<Call, JNIEnv*, jobject>> {
    JNIEnv* const env = currentJNIEnv();
    const LocalRef self = get(env);
    if (!self || !method.id) return std::nullopt;
    // The app's code may make another context current, or lose this one and make one anew, and
    // may call the engine meanwhile.
    auto result = [&] {
      const core::rendering::opengl::SteadyRealContext::CallOut callOut;
      return call(env, self.get());
    }();
    if (clearJavaException(env, method.name)) return std::nullopt;
    return result;
  }

  mutable std::mutex mutex_;
  jobject global_;
};

}  // namespace util::jni
