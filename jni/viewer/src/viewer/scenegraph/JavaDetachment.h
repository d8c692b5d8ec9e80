#pragma once

#include <jni.h>

#include "core/animation/Timeline.h"

namespace scenegraph {

/// core::scenegraph::detachWithBestFacingCameraHelper for Java's arguments: the children of each
/// anchor are its content, and `matrices` has a pose for each anchor. A `camera` that is null, or
/// another kind of node, means no fitting. Returns a new Java DetachmentResult whose image nodes
/// are opaque. Throws for any other null and for too few floats, before anything is moved.
jobject detachForJava(JNIEnv* env, core::animation::Timeline& timeline, jobject node,
                      jobjectArray anchors, jobjectArray matrices, jobject camera, jlong duration,
                      jfloat defaultPitch);

}  // namespace scenegraph
