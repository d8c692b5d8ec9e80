package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Whether points of interest turn to the camera; at first false. */
public final class RelativeRotationModifier extends Modifier {
  public RelativeRotationModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setRelativeRotation(boolean relative) {
    setRelativeRotation(ptr, relative);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setRelativeRotation(long handle, boolean relative);
}
