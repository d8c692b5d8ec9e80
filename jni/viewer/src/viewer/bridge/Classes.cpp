#include "viewer/bridge/Classes.h"

#include <string>
#include <utility>
#include <vector>

#include "ostrium/log/Failure.h"
#include "viewer/bridge/Guard.h"

namespace util::jni {
namespace {

[[noreturn]] void failLookup(JNIEnv* env, const std::string& message) {
  env->ExceptionClear();
  throwLoggedRuntimeError(message);
}

constexpr char kHandleField[] = "ptr";

// The field "ptr" of the topmost class in the object's line that has one: the library's own. A
// lookup from the object's class would find first a field of that name that an app's subclass adds.
// Classes are tried from the top down, below java.lang.Object; a failed lookup leaves an exception,
// which is cleared. Null when no class of the line has the field.
jfieldID libraryHandleField(JNIEnv* env, LocalRef<jclass> type) {
  std::vector<LocalRef<jclass>> line;
  while (type) {
    LocalRef superclass(env, env->GetSuperclass(type.get()));
    if (!superclass) break;
    line.push_back(std::move(type));
    type = std::move(superclass);
  }
  for (auto from = line.rbegin(); from != line.rend(); ++from) {
    if (const jfieldID field = env->GetFieldID(from->get(), kHandleField, "J")) return field;
    env->ExceptionClear();
  }
  return nullptr;
}

}  // namespace

LocalRef<jclass> findClass(JNIEnv* env, const char* className) {
  return findClass(env, className, className);
}

LocalRef<jclass> findClass(JNIEnv* env, const char* className, const char* shownName) {
  LocalRef type(env, env->FindClass(className));
  if (!type) failLookup(env, std::string("Could not find class ") + shownName);
  return type;
}

jmethodID findConstructor(JNIEnv* env, jclass type, const char* shownName, const char* signature) {
  const jmethodID constructor = env->GetMethodID(type, "<init>", signature);
  if (!constructor) failLookup(env, std::string("Could not find constructor for ") + shownName);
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
  const jfieldID field = libraryHandleField(env, LocalRef(env, env->GetObjectClass(object)));
  if (!field) {
    failLookup(env,
               "Java object does not containt 'long ptr' member field required for unwrapping");
  }
  return env->GetLongField(object, field);
}

}  // namespace util::jni
