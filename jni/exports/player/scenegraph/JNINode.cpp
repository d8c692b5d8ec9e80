/*
 * Lets Java create scene graph nodes and edit their state: enabled flag, label, renderable,
 * drivers and modifiers. A node is allocated as a JNINode bound to its Java object, but most calls
 * treat the handle as the base type Node, since they need nothing more specific. Objects attached
 * to a node arrive as Java objects and are resolved to native peers first. Call destroy, if
 * needed, before delete.
 */
#include "viewer/scenegraph/JNINode.h"

#include "com_quelm_player_scenegraph_JNINode.h"
#include "core/scenegraph/AbstractRenderable.h"
#include "core/scenegraph/DriverBase.h"
#include "viewer/bridge/Export.h"

using core::rendering::AbstractRenderable;
using core::scenegraph::DriverBase;
using core::scenegraph::ModifierBase;
using core::scenegraph::Modifiers;
using core::scenegraph::Node;
using scenegraph::JNINode;

JNIEXPORT jlong JNICALL Java_com_quelm_player_scenegraph_JNINode_alloc(JNIEnv* env, jobject self) {
  // The native node receives the Java object that owns it, which is why alloc is an instance
  // method while the rest are static.
  return guarded(env, [&] { return allocPeer<JNINode>(env, self); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_delete(JNIEnv* env, jclass,
                                                                       jlong handle) {
  guarded(env, [&] { deletePeer<Node>(handle); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_player_scenegraph_JNINode_isEnabled(JNIEnv* env, jclass,
                                                                              jlong handle) {
  return guarded(env, [&] { return peer<Node>(handle)->isEnabled(); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_setEnabled(JNIEnv* env, jclass,
                                                                           jlong handle,
                                                                           jboolean enabled) {
  guarded(env, [&] { peer<Node>(handle)->setEnabled(enabled); });
}

JNIEXPORT jstring JNICALL Java_com_quelm_player_scenegraph_JNINode_getLabel(JNIEnv* env, jclass,
                                                                            jlong handle) {
  // A Java string is made from the label on each call, so changing the label later does not alter
  // a string already returned.
  return guarded(env, [&] { return newString(env, peer<Node>(handle)->label()); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_setLabel(JNIEnv* env, jclass,
                                                                         jlong handle,
                                                                         jstring label) {
  guarded(env, [&] { peer<Node>(handle)->setLabel(toString(env, label)); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_removeFromParent(JNIEnv* env,
                                                                                 jclass,
                                                                                 jlong handle) {
  // Detaches the node without releasing its handle, so Java can still use the handle and remains
  // responsible for delete.
  guarded(env, [&] { peer<Node>(handle)->removeFromParent(); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_setRenderable(JNIEnv* env, jclass,
                                                                              jlong handle,
                                                                              jobject renderable) {
  guarded(env, [&] {
    // The renderable is looked up as AbstractRenderable, so this call does not depend on its
    // concrete type.
    peer<Node>(handle)->setRenderable(optionalPeer<AbstractRenderable>(env, renderable));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_setDrivers(JNIEnv* env, jclass,
                                                                           jlong handle,
                                                                           jobjectArray drivers) {
  // The entire Java array is converted to native peers before setDrivers is called, so the node
  // receives the drivers in one call.
  guarded(env, [&] { peer<Node>(handle)->setDrivers(toPeers<DriverBase>(env, drivers)); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_setModifiers(
    JNIEnv* env, jclass, jlong handle, jobjectArray modifiers) {
  guarded(env, [&] {
    Modifiers collection;
    // Modifiers are added in array order to a local collection, and the node is not changed until
    // the loop has finished. With nothing to add, setModifiers still runs, with an empty
    // collection.
    for (const auto& modifier : toPeers<ModifierBase>(env, modifiers)) collection.add(modifier);
    // The collection is not needed afterwards, so it is moved instead of copied.
    peer<Node>(handle)->setModifiers(std::move(collection));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_JNINode_destroy(JNIEnv* env, jclass,
                                                                        jlong handle) {
  guarded(env, [&] {
    // Here the handle is looked up as a JNINode, the type whose destroy is called; an empty lookup
    // makes this a no-op.
    if (const auto node = optionalPeer<JNINode>(handle)) node->destroy();
  });
}
