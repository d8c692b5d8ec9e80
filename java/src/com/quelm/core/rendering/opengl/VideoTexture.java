package com.quelm.core.rendering.opengl;

import com.quelm.core.model.Player;
import com.quelm.core.model.TextureBase;

/**
 * An external GL texture that the subclass fills with a player's frames. It opens the player when
 * it is first seen or told to play, and plays once it is both open and seen. It is not collected
 * until it is closed or destroyed.
 *
 * <p>The setters may be called on any thread. They are synchronized, as {@link #close} is, so that
 * a callback can use them while another thread closes the texture.
 */
public abstract class VideoTexture extends TextureBase {
  /** With a null player it never plays. */
  protected VideoTexture(Player player, boolean pauseWhenInvisible) {
    ptr = alloc(player, pauseWhenInvisible);
  }

  /**
   * Called on the render thread with a new texture name for the player to fill: make a new
   * SurfaceTexture over it, and release the one over the earlier name. The engine made it and
   * deletes it: the subclass must not, nor detach the SurfaceTexture, which deletes its texture.
   */
  protected abstract void initialize(int name);

  /**
   * Called on the render thread before each use, several times in a frame. It must restore the GL
   * state that it changes, and must neither edit the tree nor call the renderer.
   */
  protected abstract void update();

  /** Opens the player, tries again after a failure, or starts over at the end. */
  public final void play() {
    play(ptr);
  }

  /** In pixels; 1 x 1 until it is set. A side of 0 or less is logged and changes nothing. */
  public final synchronized void setSize(int width, int height) {
    setSize(ptr, width, height);
  }

  /** Whether each frame has the colours in its left half and their alpha in its right. */
  public final synchronized void setSplitAlpha(boolean split) {
    setSplitAlpha(ptr, split);
  }

  /** 16 floats in column-major order, applied to the texture coordinates. */
  public final synchronized void setTextureMatrix(float[] matrix) {
    setTextureMatrix(ptr, matrix);
  }

  /**
   * Drops the texture name, which the engine deletes where its context still holds it: at once on
   * the render thread, and else at the next frame there. The next use gives a new one. A reset of a
   * renderable that shows the texture drops it too, and so does the renderer when the surface goes,
   * for the renderables in its tree: reset one that is off the tree then, on the render thread as
   * it is taken off.
   */
  public final synchronized void reset() {
    reset(ptr);
  }

  /** Ends the callbacks. {@link #close} includes it. */
  public final synchronized void destroy() {
    destroy(ptr);
  }

  @Override
  protected final void release(long handle) {
    destroy(handle);
    delete(handle);
  }

  private native long alloc(Object player, boolean pauseWhenInvisible);

  private static native void delete(long handle);

  private static native void destroy(long handle);

  private static native void reset(long handle);

  private static native void play(long handle);

  private static native void setSize(long handle, int width, int height);

  private static native void setSplitAlpha(long handle, boolean split);

  private static native void setTextureMatrix(long handle, float[] matrix);
}
