#include "viewer/bridge/Classes.h"

#include <string>

#include "ostrium/log/Failure.h"
#include "viewer/bridge/Guard.h"

namespace util::jni {
namespace {

[[noreturn]] void failLookup(JNIEnv* env, const std::string& message) {
  env->ExceptionClear();
  throwLoggedRuntimeError(message);
}

}  // namespace

LocalRef<jclass> findClass(JNIEnv* env, const char* className) {
  LocalRef type(env, env->FindClass(className));
  if (!type) failLookup(env, std::string("Could not find class ") + className);
  return type;
}

jmethodID findConstructor(JNIEnv* env, jclass type, const char* className, const char* signature) {
  const jmethodID constructor = env->GetMethodID(type, "<init>", signature);
  if (!constructor) failLookup(env, std::string("Could not find constructor for ") + className);
  return constructor;
}

jobject newJavaObject(JNIEnv* env, jlong handle, const char* className) {
  const LocalRef type = findClass(env, className);
  const jmethodID constructor = findConstructor(env, type.get(), className, "(J)V");
  LocalRef object(env, env->NewObject(type.get(), constructor, handle));
  throwOnJavaException(env, "util::jni::newJavaObject()");
  return object.release();
}

jlong handleOf(JNIEnv* env, jobject object) {
  if (!object) return 0;
  const LocalRef type(env, env->GetObjectClass(object));
  const jfieldID field = env->GetFieldID(type.get(), "ptr", "J");
  if (!field) {
    failLookup(env,
               "Java object does not containt 'long ptr' member field required for unwrapping");
  }
  return env->GetLongField(object, field);
}

}  // namespace util::jni
