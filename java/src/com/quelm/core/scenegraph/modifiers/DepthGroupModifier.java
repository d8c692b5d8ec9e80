package com.quelm.core.scenegraph.modifiers;

import com.quelm.core.scenegraph.Modifier;

/**
 * Quads of one group are drawn together, ordered by their own z offset; lower groups come first.
 */
public final class DepthGroupModifier extends Modifier {
  public DepthGroupModifier(int group) {
    super(alloc(group));
  }

  @Override
  public void setEnabled(boolean enabled) {
    setEnabled(ptr, enabled);
  }

  public void setDepthGroup(int group) {
    setDepthGroup(ptr, group);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(int group);

  private static native void delete(long handle);

  private static native void setEnabled(long handle, boolean enabled);

  private static native void setDepthGroup(long handle, int group);
}
