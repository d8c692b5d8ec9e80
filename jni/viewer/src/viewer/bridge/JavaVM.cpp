#include "viewer/bridge/JavaVM.h"

#include <atomic>

#include "ostrium/log/Failure.h"

namespace util::jni {
namespace {

std::atomic<JavaVM*> javaVM = nullptr;

// The attach call takes a JNIEnv** on Android and a void** elsewhere.
template <typename Env>
JNIEnv* attach(JavaVM* vm, jint (JavaVM::*attachThread)(Env**, void*)) {
  Env* env = nullptr;
  (vm->*attachThread)(&env, nullptr);
  return static_cast<JNIEnv*>(env);
}

}  // namespace

void initializeJavaVM(JNIEnv* env) {
  JavaVM* vm = nullptr;
  if (env->GetJavaVM(&vm) == JNI_OK) javaVM = vm;
}

JNIEnv* currentJNIEnv() {
  JavaVM* const vm = javaVM;
  if (!vm) throwLoggedRuntimeError("Trying to get JNIEnv without initialized JavaVM");
  // As a daemon, or a thread that is never detached would keep the VM from exiting. A thread that
  // is attached already just gets its environment.
  JNIEnv* const env = attach(vm, &JavaVM::AttachCurrentThreadAsDaemon);
  if (!env) throwLoggedRuntimeError("util::jni::currentJNIEnv(): could not attach the thread");
  return env;
}

}  // namespace util::jni
