package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Whether quads write depth, whatever their transparency. */
public final class DepthMaskModifier extends Modifier {
  public DepthMaskModifier(boolean mask) {
    super(alloc(mask));
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setDepthMask(boolean mask) {
    setDepthMask(ptr, mask);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(boolean mask);

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setDepthMask(long handle, boolean mask);
}
