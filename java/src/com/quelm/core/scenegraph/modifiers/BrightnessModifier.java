package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Darkens a subtree. All that are in force multiply. */
public final class BrightnessModifier extends Modifier {
  public BrightnessModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  /** Clamped to 0 to 1; at first 1. */
  public void setBrightness(float brightness) {
    setBrightness(ptr, brightness);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setBrightness(long handle, float brightness);
}
