package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Describes the image target that content sits on. */
public final class AnchorModifier extends Modifier {
  public AnchorModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setTargetSize(float width, float height) {
    setTargetSize(ptr, width, height);
  }

  /** Whether flat points of interest stand upright on the target. */
  public void setStickUpFlatThings(boolean stickUp) {
    setStickUpFlatThings(ptr, stickUp);
  }

  /** Whether the apparent size of points of interest is kept within bounds. */
  public void setClampSizeOnScreen(boolean clamp) {
    setClampSizeOnScreen(ptr, clamp);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setTargetSize(long handle, float width, float height);

  private static native void setStickUpFlatThings(long handle, boolean stickUp);

  private static native void setClampSizeOnScreen(long handle, boolean clamp);
}
