/*
 * Lets Java build and edit a native SceneGraph. The graph itself is found by handle, while nodes
 * arrive as Java objects and are turned into their native Node before the graph sees them. Nodes
 * can go under the root or under a given parent, can be removed again, and the whole graph can be
 * printed as text.
 */
#include "core/scenegraph/SceneGraph.h"

#include <sstream>

#include "com_quelm_core_scenegraph_SceneGraph.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::Node;
using core::scenegraph::SceneGraph;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_SceneGraph_alloc(JNIEnv* env, jclass) {
  return guarded(env, [&] { return allocPeer<SceneGraph>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneGraph_delete(JNIEnv* env, jclass,
                                                                        jlong handle) {
  guarded(env, [&] { deletePeer<SceneGraph>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneGraph_addNodeToRoot(JNIEnv* env, jclass,
                                                                               jlong handle,
                                                                               jobject node) {
  guarded(env, [&] {
    // The node is resolved before the graph is touched, so a failure here leaves the graph
    // unchanged.
    const auto child = peer<Node>(env, node);
    // Kept in a local because the graph is needed twice, once to supply its root and once to add
    // the child below it.
    const auto graph = peer<SceneGraph>(handle);
    graph->addNode(graph->root(), child);
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneGraph_addNode(JNIEnv* env, jclass,
                                                                         jlong handle,
                                                                         jobject parent,
                                                                         jobject child) {
  guarded(env, [&] {
    // The language does not fix which of the two nodes is looked up first, so nothing may depend
    // on that order. Both lookups finish before addNode starts.
    peer<SceneGraph>(handle)->addNode(peer<Node>(env, parent), peer<Node>(env, child));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_SceneGraph_removeNode(JNIEnv* env, jclass,
                                                                            jlong handle,
                                                                            jobject node) {
  guarded(env, [&] { peer<SceneGraph>(handle)->removeNode(peer<Node>(env, node)); });
}

JNIEXPORT jstring JNICALL Java_com_quelm_core_scenegraph_SceneGraph_toString(JNIEnv* env, jclass,
                                                                             jlong handle) {
  return guarded(env, [&] {
    // The graph writes into a stream, so the text is collected here first and becomes a Java
    // string only once it is complete.
    std::ostringstream dump;
    peer<SceneGraph>(handle)->toString(dump);
    return newString(env, dump.str());
  });
}
