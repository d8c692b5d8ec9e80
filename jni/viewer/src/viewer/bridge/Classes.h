#pragma once

#include <jni.h>

#include "viewer/bridge/LocalRef.h"

// Class names are in slash form. Each function throws where it cannot deliver, and leaves no Java
// exception pending.

namespace util::jni {

LocalRef<jclass> findClass(JNIEnv* env, const char* className);
/// Names the class as `shownName` in the message of its failure.
LocalRef<jclass> findClass(JNIEnv* env, const char* className, const char* shownName);

/// `shownName` names the class in the message of the failure.
jmethodID findConstructor(JNIEnv* env, jclass type, const char* shownName, const char* signature);

/// A new peer, made by the class's "(J)V" constructor, that owns the holder at `handle`.
jobject newJavaObject(JNIEnv* env, jlong handle, const char* className);

/// The handle in the field "ptr" that the peer's library class declares, whatever fields of that
/// name its subclasses add; 0 for a null object.
jlong handleOf(JNIEnv* env, jobject object);

}  // namespace util::jni
