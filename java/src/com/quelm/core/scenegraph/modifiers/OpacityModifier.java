package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Makes a subtree translucent. All that are in force multiply. */
public final class OpacityModifier extends Modifier {
  public OpacityModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  /** Clamped to 0 to 1; at first 1. */
  public void setOpacity(float opacity) {
    setOpacity(ptr, opacity);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setOpacity(long handle, float opacity);
}
