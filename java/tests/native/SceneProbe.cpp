/*
 * Lets Java tests look at what the native scene graph makes of a node. Most queries build a frame
 * with that node as its root, copy the frame's first item, and turn its matrix, modifiers or pick
 * result into a Java value. The timeline and the visibility queue below live as long as the
 * process, so what one call does to them is still there for the next. Detaching and advancing time
 * belong together, as both use that one timeline.
 */
#include <iterator>
#include <sstream>

#include "core/scenegraph/Frame.h"
#include "core/scenegraph/SceneGraph.h"
#include "core/scenegraph/VisibilityQueue.h"
#include "core/scenegraph/modifiers/AnchorModifier.h"
#include "core/scenegraph/modifiers/MaterialModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "viewer/bridge/Export.h"
#include "viewer/scenegraph/JavaDetachment.h"
#include "viewer/view/JavaPickResult.h"

using namespace core::scenegraph;
using namespace core::scenegraph::modifiers;

namespace {

// Shared by detach, which passes it on, and advanceTo, which updates it, so time carries over from
// one test to the next in the same process.
core::animation::Timeline timeline;

// Never destroyed: its nodes would call a VM that has gone.
core::rendering::VisibilityQueue& visibility = *new core::rendering::VisibilityQueue;

// Takes a snapshot of the node as a frame sees it. The node must belong to a scene graph, because
// that graph's mutex is locked here.
Frame::Item evaluate(JNIEnv* env, jobject object) {
  Frame::Parameters parameters;
  parameters.root = peer<Node>(env, object);
  parameters.sceneGraph = parameters.root->sceneGraph();
  // Held while the frame is built and until the item has been copied into the return value.
  const std::lock_guard lock(parameters.sceneGraph->mutex());
  // The item is returned by value because the frame is a temporary that ends with this statement.
  // A frame without items makes at() throw instead of giving a bad reference.
  return *Frame::construct(parameters)->items.at(0);
}

template <typename Kind>
void describeValue(std::ostream& text, const Modifiers& all, const char* name) {
  // A kind without a collapsed value adds nothing, so a name missing from the text means that the
  // modifier is not set. The closing space separates the entries.
  if (const auto value = all.collapsedValue<Kind>()) text << name << '=' << *value << ' ';
}

// Lists only what the override sets, apart from the name, which is written every time. A material
// called m that overrides nothing but its texture reads "material=m texture=1 ".
void describeMaterial(std::ostream& text, const MaterialOverride& value) {
  const auto color = [&](bool isSet, const char* name, const core::util::Color& rgba) {
    // The four components are joined by commas without spaces, so that a space still ends an
    // entry.
    if (isSet) text << name << rgba[0] << ',' << rgba[1] << ',' << rgba[2] << ',' << rgba[3] << ' ';
  };
  const auto& material = value.material;
  text << "material=" << material.name_ << ' ';
  color(value.hasAmbient, "ambient=", material.ambient_);
  color(value.hasDiffuse, "diffuse=", material.diffuse_);
  color(value.hasSpecular, "specular=", material.specular_);
  if (value.hasOpacity) text << "alpha=" << material.opacity() << ' ';
  if (value.hasShininess) text << "shininess=" << material.shininess_ << ' ';
  if (value.hasUseBlending) text << "blending=" << material.useBlending_ << ' ';
  if (value.hasLightingMode) text << "lit=" << material.isLit() << ' ';
  // Tells whether there is a texture, not which one: an override that sets it to null gives 0,
  // while no override gives no entry.
  if (value.hasTexture) text << "texture=" << (material.texture_ != nullptr) << ' ';
}

// The order of the entries is fixed by the code, not by the order in which modifiers were added,
// so equal sets of values give equal text. Tests that compare whole strings depend on the names
// and the order here.
std::string describe(const Modifiers& all) {
  std::ostringstream text;
  describeValue<AABBFitModifier>(text, all, "fit");
  describeValue<BrightnessModifier>(text, all, "brightness");
  describeValue<DepthGroupModifier>(text, all, "group");
  describeValue<DepthMaskModifier>(text, all, "mask");
  describeValue<FocusableModifier>(text, all, "focusable");
  describeValue<OpacityModifier>(text, all, "opacity");
  describeValue<PickableModifier>(text, all, "pickable");
  describeValue<RelativeRotationModifier>(text, all, "relative");
  describeValue<RenderPassModifier>(text, all, "pass");
  describeValue<SizeModifier>(text, all, "size");
  // An anchor has several properties and no single value to print, so the modifier itself is
  // fetched and its parts are written one by one.
  if (const auto* anchor = all.collapsedModifier<AnchorModifier>()) {
    text << "anchor=" << anchor->targetSize().width << 'x' << anchor->targetSize().height
         << " stickUp=" << anchor->stickUpFlatThings() << " clamp=" << anchor->clampSizeOnScreen()
         << ' ';
  }
  // Unlike the kinds above, materials are not collapsed: each gets a description of its own, so
  // "material=" may occur several times.
  for (const auto* material : all.ofKind<MaterialModifier>()) {
    describeMaterial(text, material->value());
  }
  return text.str();
}

// Has the parameters of a static native method, though it ignores the class, so that it can be
// registered under another class as well as called from the exported function.
jobject pickResultOf(JNIEnv* env, jclass, jobject node) {
  return guarded(env, [&] {
    core::rendering::PickEntry hit;
    // The entry gets its own copy of the item, as the frame that the item came from no longer
    // exists.
    hit.item = std::make_shared<Frame::Item>(evaluate(env, node));
    return view::newPickResult(env, hit);
  });
}

}  // namespace

extern "C" {

// The library's native of DetachmentResult.getHelperNodes.
JNIEXPORT jobjectArray JNICALL
Java_com_quelm_core_scenegraph_DetachmentResult_getHelperNodes(JNIEnv* env, jclass, jlong handle);

// The exported name that the VM finds for SceneProbe; the work is in the function above, which
// bindIsolatedCaller registers too.
JNIEXPORT jobject JNICALL Java_com_quelm_core_scenegraph_SceneProbe_pickResultOf(JNIEnv* env,
                                                                                 jclass type,
                                                                                 jobject node) {
  return pickResultOf(env, type, node);
}

// Binds two natives to a class given at run time, whose name the exported symbols don't match. The
// class must declare static native methods with exactly these names and signatures, or
// RegisterNatives fails with a NoSuchMethodError.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneProbe_bindIsolatedCaller(JNIEnv* env,
                                                                                    jclass,
                                                                                    jclass caller) {
  // The casts are there because some versions of jni.h declare these fields as plain char
  // pointers. The signatures mention only Object and long, so the caller's class needs no type of
  // the library to declare them.
  const JNINativeMethod methods[] = {
      {const_cast<char*>("pickResultOf"),
       const_cast<char*>("(Ljava/lang/Object;)Ljava/lang/Object;"),
       reinterpret_cast<void*>(&pickResultOf)},
      {const_cast<char*>("helperNodesOf"), const_cast<char*>("(J)[Ljava/lang/Object;"),
       reinterpret_cast<void*>(&Java_com_quelm_core_scenegraph_DetachmentResult_getHelperNodes)}};
  // The table may live on the stack, as it is needed only during the call.
  env->RegisterNatives(caller, methods, static_cast<jint>(std::size(methods)));
}

JNIEXPORT jfloatArray JNICALL Java_com_quelm_core_scenegraph_SceneProbe_matrixOf(JNIEnv* env,
                                                                                 jclass,
                                                                                 jobject node) {
  // Returns the matrix that the item holds as local, taken from a fresh frame on every call, so
  // changes made to the node in between show up.
  return guarded(env, [&] { return newMatrixArray(env, evaluate(env, node).local); });
}

JNIEXPORT jstring JNICALL Java_com_quelm_core_scenegraph_SceneProbe_modifiersOf(JNIEnv* env, jclass,
                                                                                jobject node) {
  return guarded(env, [&] { return newString(env, describe(evaluate(env, node).modifiers)); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneProbe_drawOnly(JNIEnv* env, jclass,
                                                                          jobjectArray nodes) {
  // All nodes are queued before the single update that follows, so they are handled as one batch.
  // Updating inside the loop would treat every node as a batch of its own.
  guarded(env, [&] {
    for (const auto& node : toPeers<Node>(env, nodes)) {
      node->queueVisibilityObservers(visibility, nullptr);
    }
    visibility.updateVisibility();
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneProbe_advanceTo(JNIEnv* env, jclass,
                                                                           jlong time) {
  // Sets no clock of its own: time on this timeline moves only when a test calls this, which keeps
  // animations repeatable.
  guarded(env, [&] { timeline.update(time); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_core_scenegraph_SceneProbe_detach(JNIEnv* env, jclass,
                                                                           jobject node,
                                                                           jobjectArray anchors,
                                                                           jobjectArray matrices,
                                                                           jobject camera) {
  return guarded(env, [&] {
    // Passes the timeline above, so that whatever the detachment animates on it can be stepped
    // with advanceTo.
    return scenegraph::detachForJava(env, timeline, node, anchors, matrices, camera, 0, 0.5f);
  });
}
}
