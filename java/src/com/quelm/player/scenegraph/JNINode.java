package com.quelm.player.scenegraph;

import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.scenegraph.Driver;
import com.quelm.core.scenegraph.Modifier;
import com.quelm.core.scenegraph.Node;

/**
 * A node of the scene. Its parent keeps the native node alive when this peer is closed, but
 * callbacks end then. A node made here is not collected until it is closed or destroyed.
 *
 * <p>The setters may be called on any thread and from any callback. With a null where none is
 * allowed they log and change nothing.
 */
public class JNINode extends Node {
  public JNINode() {
    ptr = alloc();
  }

  /** Called by native code. */
  private JNINode(long ptr) {
    super(ptr);
  }

  /**
   * Called on the render thread when the node's own renderable starts or stops being drawn. It may
   * edit the tree, but neither draw nor pick.
   */
  protected void visibilityChanged(boolean visible) {}

  public final boolean isEnabled() {
    return isEnabled(ptr);
  }

  /** A disabled node is hidden with all below it. */
  public final void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public final String getLabel() {
    return getLabel(ptr);
  }

  public final void setLabel(String label) {
    setLabel(ptr, label);
  }

  /** Waits for the frame that is being evaluated, so a driver must not call it. */
  public final void removeFromParent() {
    removeFromParent(ptr);
  }

  /** Null removes the renderable. */
  public final void setRenderable(AbstractRenderable renderable) {
    setRenderable(ptr, renderable);
  }

  /** Replaces all drivers. The node is placed by their product, with the first on the left. */
  public final void setDrivers(Driver... drivers) {
    setDrivers(ptr, drivers);
  }

  /** Replaces all modifiers. */
  public final void setModifiers(Modifier... modifiers) {
    setModifiers(ptr, modifiers);
  }

  /** Ends the callbacks and keeps the peer usable. {@link #close} includes it. */
  public final void destroy() {
    destroy(ptr);
  }

  @Override
  protected final void release(long handle) {
    destroy(handle);
    delete(handle);
  }

  private native long alloc();

  private static native void delete(long handle);

  private static native boolean isEnabled(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native String getLabel(long handle);

  private static native void setLabel(long handle, String label);

  private static native void removeFromParent(long handle);

  private static native void setRenderable(long handle, Object renderable);

  private static native void setDrivers(long handle, Object[] drivers);

  private static native void setModifiers(long handle, Object[] modifiers);

  private static native void destroy(long handle);
}
