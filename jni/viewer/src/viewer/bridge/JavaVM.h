#pragma once

#include <jni.h>

namespace util::jni {

/// Remembers the VM, for objects that will call back into Java. The library has no load hook.
void initializeJavaVM(JNIEnv* env);

/// The calling thread's environment; never null. A native thread is attached for good.
JNIEnv* currentJNIEnv();

}  // namespace util::jni
