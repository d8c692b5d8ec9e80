#pragma once

#include <jni.h>

#include "core/rendering/Picking.h"

namespace view {

/// A new Java PickResult. Null for a miss, and for a node that has no Java object of its own.
jobject newPickResult(JNIEnv* env, const core::rendering::PickEntry& entry);

}  // namespace view
