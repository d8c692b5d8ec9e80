/*
 * Holds a global reference behind a mutex, so that one thread may drop it while others use the
 * object. Users work on a local reference taken under the lock, which keeps the object alive once
 * the global one is gone.
 */
#include "viewer/bridge/JavaObject.h"

#include <stdexcept>

#include "ostrium/log/Log.h"

namespace util::jni {

JavaObject::JavaObject(JNIEnv* env, jobject object) : global_(env->NewGlobalRef(object)) {
  initializeJavaVM(env);
}

JavaObject::~JavaObject() {
  try {
    release();
  } catch (const std::runtime_error&) {
    // No thread can attach while the VM shuts down, and then the reference goes with it.
  }
}

void JavaObject::release() {
  std::unique_lock lock(mutex_);
  // Swapped for null under the lock, so that of two releases only one deletes the reference, and a
  // later one does not even ask for an environment.
  const jobject global = std::exchange(global_, nullptr);
  lock.unlock();
  if (global) currentJNIEnv()->DeleteGlobalRef(global);
}

LocalRef<> JavaObject::get(JNIEnv* env) const {
  const std::lock_guard lock(mutex_);
  return {env, global_ ? env->NewLocalRef(global_) : nullptr};
}

JavaObject::Method JavaObject::findMethod(JNIEnv* env, const char* name,
                                          const char* signature) const {
  const LocalRef self = get(env);
  if (!self) return {nullptr, name};
  const LocalRef type(env, env->GetObjectClass(self.get()));
  const jmethodID id = env->GetMethodID(type.get(), name, signature);
  if (!id) {
    env->ExceptionClear();
    zembrit::LogMessage(zembrit::LogLevel::Error) << "Could not find method " << name << signature;
  }
  return {id, name};
}

}  // namespace util::jni
