package com.quelm.util;

import android.graphics.Bitmap;
import com.quelm.NativeLibrary;

/**
 * Decoding, scaling, rectifying and writing pictures, from any thread. Nothing here throws: bad
 * data or arguments give null, false or zeros. Bitmaps are RGB_565 or ARGB_8888, and grey pictures
 * are width x height bytes.
 */
public final class ImageUtil {
  static {
    NativeLibrary.load();
  }

  private ImageUtil() {}

  /** Null for CMYK. A file that breaks off within its pixels still decodes. */
  public static native Bitmap decodeDataJPEG(byte[] data, boolean rgb565);

  /**
   * A rectangle without area means the whole picture. Rows below the picture stay blank; a
   * rectangle that leaves it on another side gives null.
   */
  public static native Bitmap decodeDataJPEGCrop(
      byte[] data, int x, int y, int width, int height, boolean rgb565);

  /** The bitmap is opaque, whatever alpha the file has. Null for an interlaced file. */
  public static native Bitmap decodeDataPNG(byte[] data, boolean rgb565);

  /** Crops like {@link #decodeDataJPEGCrop}. */
  public static native Bitmap decodeDataPNGCrop(
      byte[] data, int x, int y, int width, int height, boolean rgb565);

  /** Returns whether the whole file was written. The quality runs from 1 to 100. */
  public static native boolean writeGrayscaleJPEG(
      byte[] pixels, int width, int height, String path, int quality);

  /** First shrinks the picture so that neither side exceeds {@code maxSize}. */
  public static native boolean scaleAndWriteGrayscaleJPEG(
      byte[] pixels, int width, int height, int maxSize, String path, int quality);

  /** Does nothing unless the target is an ARGB_8888 bitmap of width x height. */
  public static native void resampleImageNative(
      Bitmap source, int width, int height, boolean antialias, Bitmap target);

  /**
   * The width and height, the longer about {@code maxSize}, of a rectangle that the source shows in
   * perspective. The corners are x, y of top left, top right, bottom left and bottom right.
   */
  public static native int[] getRectifiedImageSizeNative(
      Bitmap source, float[] corners, int maxSize);

  /** Draws that rectangle upright into another bitmap, which must have exactly that size. */
  public static native boolean rectifyImageNative(
      Bitmap source, float[] corners, int maxSize, Bitmap target);

  /** The text of one QR code in a grey picture, dark on light or light on dark; or null. */
  public static native String detectQRCode(byte[] pixels, int width, int height);

  /**
   * Paints over every QR code that can be read. Returns the share of the picture that the boxes
   * around the centres of their corner patterns covered.
   */
  public static native float removeQRCode(byte[] pixels, int width, int height);
}
