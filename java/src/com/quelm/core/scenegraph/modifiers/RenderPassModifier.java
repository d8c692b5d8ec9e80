package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/**
 * Decides when content is drawn, lowest first. By themselves the camera image has 100, occluders
 * 200, opaque content 300 and translucent content 400.
 */
public final class RenderPassModifier extends Modifier {
  public RenderPassModifier(int pass) {
    super(alloc(pass));
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(int pass);

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);
}
