package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/**
 * Whether a node's own renderable counts when content is fitted to the view. Children do not
 * inherit it.
 */
public final class AABBFitModifier extends Modifier {
  public AABBFitModifier(boolean fit) {
    super(alloc(fit));
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setFit(boolean fit) {
    setFit(ptr, fit);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(boolean fit);

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setFit(long handle, boolean fit);
}
