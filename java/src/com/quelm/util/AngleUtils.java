package com.quelm.util;

import com.quelm.NativeLibrary;

/**
 * Conversions between rotations. Quaternions are w, x, y, z, and matrices are ROW-major, unlike
 * everywhere else in the engine. With a null or short array a call writes nothing.
 */
public final class AngleUtils {
  static {
    NativeLibrary.load();
  }

  private AngleUtils() {}

  public static native void quatToRotMatrix(float[] quaternion, float[] matrix3x3);

  public static native void rotMatrixToQuat(float[] matrix3x3, float[] quaternion);

  /** Writes only the upper-left 3x3. */
  public static native void quatToTransfMatrix(float[] quaternion, float[] matrix4x4);

  public static native void transfMatrixToQuat(float[] matrix4x4, float[] quaternion);

  /**
   * The product of three rotations. {@code first} to {@code third} each choose an axis (0 is x, 1
   * is y, 2 is z), whose angle in radians is in {@code angles}; transposing turns the other way.
   */
  public static native void eulerToTransformationMatrix(float[] angles, int first, int second,
      int third, boolean transposeFirst, boolean transposeSecond, boolean transposeThird,
      float[] matrix4x4);
}
