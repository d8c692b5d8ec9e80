package com.quelm.player.rendering;

import android.graphics.Bitmap;
import com.quelm.core.model.TextureBase;

/**
 * A picture for renderables and materials. It can be made on any thread. Making one does not fail:
 * ask {@link #hasImageData}. Along an axis that does not repeat, the edge is stretched.
 */
public final class ImageTexture extends TextureBase {
  /** From a PNG, JPEG or GIF file. A GIF of several frames plays for ever. */
  public ImageTexture(String path, boolean repeatS, boolean repeatT) {
    super(allocWithPath(path, repeatS, repeatT));
  }

  /** From a copy of an ARGB_8888 or RGB_565 bitmap. */
  public ImageTexture(Bitmap bitmap, boolean repeatS, boolean repeatT) {
    super(allocWithBitmap(bitmap, repeatS, repeatT));
  }

  public boolean hasImageData() {
    return hasImageData(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long allocWithPath(String path, boolean repeatS, boolean repeatT);

  private static native long allocWithBitmap(Bitmap bitmap, boolean repeatS, boolean repeatT);

  private static native boolean hasImageData(long handle);

  private static native void delete(long handle);
}
