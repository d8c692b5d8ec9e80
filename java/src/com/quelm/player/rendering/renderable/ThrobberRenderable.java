package com.quelm.player.rendering.renderable;

import com.quelm.core.rendering.AbstractRenderable;

/** A busy indicator: shows another renderable, turning clockwise about z once in two seconds. */
public final class ThrobberRenderable extends AbstractRenderable {
  /** With null for {@code inner}, it is as if closed. */
  public ThrobberRenderable(AbstractRenderable inner, float scale) {
    super(alloc(inner, scale));
  }

  @Override
  public void reset() {
    reset(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(Object inner, float scale);

  private static native void delete(long handle);

  private static native void reset(long handle);
}
