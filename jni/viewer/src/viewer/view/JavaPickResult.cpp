/*
 * Wraps a picked node and point for Java, giving null at the first step that finds nothing to
 * wrap.
 */
#include "viewer/view/JavaPickResult.h"

#include "viewer/bridge/Classes.h"
#include "viewer/scenegraph/JNINode.h"

namespace view {

using namespace util::jni;

jobject newPickResult(JNIEnv* env, const core::rendering::PickEntry& entry) {
  constexpr char kClass[] = "com/quelm/core/rendering/PickResult";
  // The messages of a failed lookup name the class as Java writes it.
  constexpr char kShownClass[] = "com.quelm.core.rendering.PickResult";
  if (!entry.item) return nullptr;
  // A plain Node fails this cast.
  const auto node = std::dynamic_pointer_cast<scenegraph::JNINode>(entry.item->node);
  if (!node) return nullptr;
  const LocalRef javaNode = node->javaObject(env);
  // The node may outlive its Java object, which destroy lets go of.
  if (!javaNode) return nullptr;

  const LocalRef type = findClass(env, kClass, kShownClass);
  const jmethodID constructor =
      findConstructor(env, type.get(), kShownClass, "(Lcom/quelm/core/scenegraph/Node;FF)V");
  // The result is a local reference, or null with a Java exception pending if construction fails.
  return env->NewObject(type.get(), constructor, javaNode.get(), entry.point.x(), entry.point.y());
}

}  // namespace view
