package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** The scale of a point of interest; at first 1. Children do not inherit it. */
public final class SizeModifier extends Modifier {
  public SizeModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setSize(float size) {
    setSize(ptr, size);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setSize(long handle, float size);
}
