package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/** Whether content can be picked for being nearest the middle of the view; at first true. */
public final class FocusableModifier extends Modifier {
  public FocusableModifier() {
    super(alloc());
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setFocusable(boolean focusable) {
    setFocusable(ptr, focusable);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setFocusable(long handle, boolean focusable);
}
