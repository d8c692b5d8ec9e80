#pragma once

#include <jni.h>

#include <iterator>
#include <memory>
#include <vector>

#include "viewer/bridge/Arrays.h"
#include "viewer/bridge/Classes.h"
#include "viewer/bridge/Guard.h"
#include "viewer/bridge/Handles.h"
#include "viewer/bridge/LocalRef.h"

namespace util::jni {

/// What `convert` makes of each element, which may be null. Throws for a null array.
template <typename Convert>
auto toVector(JNIEnv* env, jobjectArray array, Convert convert) {
  std::vector<std::invoke_result_t<Convert, jobject>> values;
  const auto length = static_cast<jsize>(checkedLength(env, array));
  for (jsize i = 0; i < length; ++i) {
    const LocalRef element(env, env->GetObjectArrayElement(array, i));
    throwOnJavaException(env, "util::jni::toVector()");
    values.push_back(convert(element.get()));
  }
  return values;
}

/// The objects behind an array of peers, none of which may be null.
template <typename T>
std::vector<std::shared_ptr<T>> toPeers(JNIEnv* env, jobjectArray array) {
  return toVector(env, array, [env](jobject element) { return peer<T>(env, element); });
}

/// An array of the local references, or nulls, that `convert` makes of the values.
template <typename Values, typename Convert>
jobjectArray newObjectArray(JNIEnv* env, jclass type, const Values& values, Convert convert) {
  LocalRef array(env, env->NewObjectArray(static_cast<jsize>(std::size(values)), type, nullptr));
  throwOnJavaException(env, "util::jni::newObjectArray()");
  jsize index = 0;
  for (const auto& value : values) {
    const LocalRef<> element(env, convert(value));
    env->SetObjectArrayElement(array.get(), index++, element.get());
    throwOnJavaException(env, "util::jni::newObjectArray()");
  }
  return array.release();
}

template <typename Values, typename Convert>
jobjectArray newObjectArray(JNIEnv* env, const char* className, const Values& values,
                            Convert convert) {
  return newObjectArray(env, findClass(env, className).get(), values, convert);
}

}  // namespace util::jni
