/*
 * Forwards a node's visibility changes to its Java object, which works because the node queues
 * itself as an observer.
 */
#include "viewer/scenegraph/JNINode.h"

#include "core/scenegraph/VisibilityQueue.h"

namespace scenegraph {

JNINode::JNINode(JNIEnv* env, jobject self)
    : javaObject_(env, self),
      visibilityChangedMethod_(javaObject_.findMethod(env, "visibilityChanged", "(Z)V")) {}

void JNINode::visibilityChanged(bool visible) {
  javaObject_.callVoid(visibilityChangedMethod_, static_cast<jboolean>(visible));
}

void JNINode::queueVisibilityObservers(core::rendering::VisibilityQueue& queue,
                                       const std::shared_ptr<core::scenegraph::FrameItem>&) {
  // Without this override's entry in the queue, the node would not be put forward as its own
  // observer.
  queue.queue(shared_from_this());
}

}  // namespace scenegraph
