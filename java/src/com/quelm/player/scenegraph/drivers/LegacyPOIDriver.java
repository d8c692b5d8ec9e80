package com.quelm.player.scenegraph.drivers;

import com.quelm.core.scenegraph.Driver;

/**
 * Places a point of interest by a translation, a rotation and a scale, and by the size, relative
 * rotation and anchor modifiers in force. It is not collected until it is closed or destroyed.
 */
public class LegacyPOIDriver extends Driver {
  /** Always faces the camera; may stand up, and be kept from looking too small or too large. */
  public static final int TYPE_BILLBOARD = 1;

  /** The default. May stand up, and be kept from looking too small. */
  public static final int TYPE_FLAT = 2;

  /** Ignores the anchor. */
  public static final int TYPE_SOLID = 3;

  public LegacyPOIDriver() {
    ptr = alloc();
  }

  /**
   * Called on the render thread before each placement, which sees what is set here. It must
   * neither edit the tree nor dump it.
   */
  protected void update() {}

  /** Changes nothing unless all three are matrices. An unknown type leaves the type as it is. */
  public final void setPOITransformation(
      float[] translation, float[] rotation, float[] scale, int type) {
    setPOITransformation(ptr, translation, rotation, scale, type);
  }

  /** Ends the callbacks. {@link #close} includes it. */
  public final void destroy() {
    destroy(ptr);
  }

  @Override
  protected final void release(long handle) {
    destroy(handle);
    delete(handle);
  }

  private native long alloc();

  private static native void delete(long handle);

  private static native void setPOITransformation(
      long handle, float[] translation, float[] rotation, float[] scale, int type);

  private static native void destroy(long handle);
}
