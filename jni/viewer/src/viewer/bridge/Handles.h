#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <type_traits>

#include "ostrium/log/Failure.h"
#include "viewer/bridge/Classes.h"

// A Java peer owns one holder: a std::shared_ptr on the heap, whose address is the peer's handle.

namespace core::model {
class TextureBase;
}
namespace core::rendering {
class AbstractRenderable;
}
namespace core::scenegraph {
class DriverBase;
class ModifierBase;
class Node;
}  // namespace core::scenegraph

namespace util::jni {
namespace detail {

template <typename T, typename... Roots>
struct RootAmong : std::type_identity<T> {};

template <typename T, typename Root, typename... Others>
struct RootAmong<T, Root, Others...>
    : std::conditional_t<std::is_base_of_v<Root, T>, std::type_identity<Root>,
                         RootAmong<T, Others...>> {};

// Java passes the peer of a derived class where its base is expected, so all classes of a tree
// share one type of holder: that of the root.
template <typename T>
using Holder = std::shared_ptr<typename RootAmong<
    T, core::scenegraph::Node, core::scenegraph::DriverBase, core::scenegraph::ModifierBase,
    core::rendering::AbstractRenderable, core::model::TextureBase>::type>;

template <typename T>
Holder<T>* holderAt(jlong handle) {
  return reinterpret_cast<Holder<T>*>(static_cast<std::intptr_t>(handle));
}

}  // namespace detail

/// A new holder of the object; 0 for an empty pointer.
template <typename T>
jlong newHandle(std::shared_ptr<T> object) {
  return object ? reinterpret_cast<std::intptr_t>(new detail::Holder<T>(std::move(object))) : 0;
}

/// What an `alloc` returns: the holder of a new T.
template <typename T, typename... Arguments>
jlong allocPeer(Arguments&&... arguments) {
  return newHandle(std::make_shared<T>(std::forward<Arguments>(arguments)...));
}

/// What a `delete` does. A handle of 0 is ignored.
template <typename T>
void deletePeer(jlong handle) {
  delete detail::holderAt<T>(handle);
}

/// The object behind a handle. Empty for 0, and when the object is another class of T's tree.
template <typename T>
std::shared_ptr<T> optionalPeer(jlong handle) {
  const auto* const holder = detail::holderAt<T>(handle);
  if (!holder) return nullptr;
  if constexpr (std::is_same_v<detail::Holder<T>, std::shared_ptr<T>>) {
    return *holder;
  } else {
    return std::dynamic_pointer_cast<T>(*holder);
  }
}

/// Like optionalPeer, but throws in place of giving an empty pointer.
template <typename T>
std::shared_ptr<T> peer(jlong handle) {
  std::shared_ptr<T> object = optionalPeer<T>(handle);
  if (!object) throwLoggedRuntimeError("util::jni::peer(): no native object of the expected class");
  return object;
}

/// The object behind a Java peer that may be null.
template <typename T>
std::shared_ptr<T> optionalPeer(JNIEnv* env, jobject object) {
  return optionalPeer<T>(handleOf(env, object));
}

/// The object behind a Java peer that must not be null.
template <typename T>
std::shared_ptr<T> peer(JNIEnv* env, jobject object) {
  return peer<T>(handleOf(env, object));
}

/// Hands an object to Java as a new peer with a holder of its own; null for an empty pointer.
template <typename T>
jobject newPeer(JNIEnv* env, std::shared_ptr<T> object, const char* className) {
  if (!object) return nullptr;
  const jlong handle = newHandle(std::move(object));
  try {
    return newJavaObject(env, handle, className);
  } catch (...) {
    deletePeer<T>(handle);
    throw;
  }
}

}  // namespace util::jni
