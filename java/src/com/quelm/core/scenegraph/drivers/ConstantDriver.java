package com.quelm.core.scenegraph.drivers;

import com.quelm.core.scenegraph.Driver;

/** Gives the matrix that was last set; at first the identity. */
public final class ConstantDriver extends Driver {
  public ConstantDriver() {
    super(alloc());
  }

  /** Ignores null, and fewer than 16 floats. */
  public void setTransform(float[] matrix) {
    setTransform(ptr, matrix);
  }

  public float[] getTransform() {
    return getTransform(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void setTransform(long handle, float[] matrix);

  private static native float[] getTransform(long handle);
}
