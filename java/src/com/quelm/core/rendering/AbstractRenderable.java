package com.quelm.core.rendering;

import com.quelm.NativePeer;

/**
 * What a node draws. It may hang on several nodes, which keep it alive when this peer is closed.
 */
public class AbstractRenderable extends NativePeer {
  /** Also called by native code. */
  protected AbstractRenderable(long ptr) {
    super(ptr);
  }

  /** For a subclass that sets {@link #ptr} itself. */
  protected AbstractRenderable() {}

  /**
   * Forgets its GL objects, so that the next frame makes them again. Call it on the render thread,
   * or while nothing is drawn. The renderer resets what hangs in its tree when the surface goes;
   * reset what you take off the tree, to show later, as you take it off.
   */
  public void reset() {
    reset(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native void delete(long handle);

  private static native void reset(long handle);
}
