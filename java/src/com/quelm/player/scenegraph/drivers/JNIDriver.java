package com.quelm.player.scenegraph.drivers;

import com.quelm.core.scenegraph.Driver;

/**
 * A driver written in Java. It is not collected until it is closed or destroyed, and gives the
 * identity from then on.
 */
public abstract class JNIDriver extends Driver {
  protected JNIDriver() {
    ptr = alloc();
  }

  /**
   * Called on the render thread, once or more in each frame. It must neither edit the tree nor dump
   * it.
   *
   * @return 16 floats; null, fewer, or an exception count as the identity
   */
  protected abstract float[] transform();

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

  private static native void destroy(long handle);
}
