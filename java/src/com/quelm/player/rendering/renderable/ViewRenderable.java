package com.quelm.player.rendering.renderable;

import android.graphics.Bitmap;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;

/**
 * Shows a view on a rectangle of height 1 about the node's origin. A subclass draws the view into a
 * bitmap and hands that over. It is not collected until it is closed or destroyed.
 */
public abstract class ViewRenderable extends AbstractRenderable {
  /** The placeholder, which may be null, is shown while {@link #preRender} says no. */
  protected ViewRenderable(GenericShaderManager shaderManager, AbstractRenderable placeholder) {
    ptr = alloc(shaderManager, placeholder);
  }

  /**
   * Called on the render thread in each frame: the place to call {@link #updateTexture}. It must
   * neither edit the tree nor pick.
   *
   * @return whether to show the view; an exception counts as false
   */
  protected abstract boolean preRender();

  /** Frames do not call this. To learn what is on screen, override the method of the node. */
  protected void visibilityChanged(boolean visible) {}

  /** Width over height; 1 at first. For any thread. */
  public final void setAspectRatio(float ratio) {
    setAspectRatio(ptr, ratio);
  }

  /**
   * Takes the picture from an ARGB_8888 or RGB_565 bitmap. It works on the render thread only, and
   * from the first {@link #preRender} on. A reset or a new surface loses the picture.
   */
  public final void updateTexture(Bitmap bitmap) {
    updateTexture(ptr, bitmap);
  }

  /** Ends the callbacks, which leaves the placeholder. {@link #close} includes it. */
  public final void destroy() {
    destroy(ptr);
  }

  @Override
  public void reset() {
    reset(ptr);
  }

  @Override
  protected final void release(long handle) {
    destroy(handle);
    delete(handle);
  }

  /**
   * Binds a 2D texture of the app's own to unit 0, on the render thread. Use it in place of
   * glBindTexture, since the engine remembers what is bound.
   */
  public static native void glBindTextureInContext(int name);

  /** Likewise in place of glDeleteTextures. */
  public static native void glDeleteTextureInContext(int name);

  private native long alloc(Object shaderManager, Object placeholder);

  private static native void delete(long handle);

  private static native void destroy(long handle);

  private static native void reset(long handle);

  private static native void setAspectRatio(long handle, float ratio);

  private static native void updateTexture(long handle, Bitmap bitmap);
}
