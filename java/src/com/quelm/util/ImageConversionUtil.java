package com.quelm.util;

import android.graphics.Bitmap;
import com.quelm.NativeLibrary;

/** Camera frames as bitmaps. */
public final class ImageConversionUtil {
  static {
    NativeLibrary.load();
  }

  private ImageConversionUtil() {}

  /**
   * Does nothing unless the target is an RGB_565 bitmap of the frame's size and the array holds the
   * whole frame. An odd last column or row is not written.
   */
  public static native void convertNV21toRGB565(byte[] nv21, int width, int height, Bitmap target);
}
