#pragma once

#include "core/scenegraph/Node.h"
#include "viewer/bridge/JavaObject.h"

namespace scenegraph {

/// The Java class of the peers of all nodes, plain ones too.
inline constexpr char kNodeClass[] = "com/quelm/player/scenegraph/JNINode";

/// A node that tells its Java object when its own renderable starts and stops being drawn.
class JNINode : public core::scenegraph::Node {
 public:
  JNINode(JNIEnv* env, jobject self);

  /// Lets go of the Java object, which hears nothing more.
  void destroy() { javaObject_.release(); }

  /// Null after `destroy`.
  util::jni::LocalRef<> javaObject(JNIEnv* env) const { return javaObject_.get(env); }

  void visibilityChanged(bool visible) override;
  void queueVisibilityObservers(core::rendering::VisibilityQueue& queue,
                                const std::shared_ptr<core::scenegraph::FrameItem>& item) override;

 private:
  util::jni::JavaObject javaObject_;
  const util::jni::JavaObject::Method visibilityChangedMethod_;
};

}  // namespace scenegraph
