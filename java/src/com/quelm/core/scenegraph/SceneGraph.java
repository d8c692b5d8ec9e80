package com.quelm.core.scenegraph;

import com.quelm.NativePeer;
import com.quelm.player.scenegraph.JNINode;

/**
 * A tree of nodes. Edits and {@link #toString} wait for the frame that is being evaluated, so a
 * driver must call neither. An edit with a null node, a second parent or a cycle is logged and
 * changes nothing.
 */
public final class SceneGraph extends NativePeer {
  public SceneGraph() {
    super(alloc());
  }

  /** Called by native code. */
  private SceneGraph(long ptr) {
    super(ptr);
  }

  public void addNodeToRoot(JNINode node) {
    addNodeToRoot(ptr, node);
  }

  public void addNode(JNINode parent, JNINode child) {
    addNode(ptr, parent, child);
  }

  public void removeNode(JNINode node) {
    removeNode(ptr, node);
  }

  /** One indented line for each node; "-" marks the disabled ones. */
  @Override
  public String toString() {
    return toString(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void addNodeToRoot(long handle, Object node);

  private static native void addNode(long handle, Object parent, Object child);

  private static native void removeNode(long handle, Object node);

  private static native String toString(long handle);
}
