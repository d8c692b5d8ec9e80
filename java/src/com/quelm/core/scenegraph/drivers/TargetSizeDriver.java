package com.quelm.core.scenegraph.drivers;

import com.quelm.core.scenegraph.Driver;

/** Scales by the shorter side of the target that the nearest AnchorModifier describes. */
public final class TargetSizeDriver extends Driver {
  public TargetSizeDriver() {
    super(alloc());
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);
}
