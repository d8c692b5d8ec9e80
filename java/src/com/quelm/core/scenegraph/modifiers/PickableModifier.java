package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Whether content can be picked by a touch; at first true. */
public final class PickableModifier extends Modifier {
  public PickableModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setPickable(boolean pickable) {
    setPickable(ptr, pickable);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setPickable(long handle, boolean pickable);
}
