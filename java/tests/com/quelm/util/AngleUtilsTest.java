package com.quelm.util;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;

import java.util.Arrays;
import org.junit.jupiter.api.Test;

class AngleUtilsTest {
  private static final float TOLERANCE = 1e-6f;
  private static final float QUARTER_TURN = (float) (Math.PI / 2);
  private static final float[] QUARTER_TURN_ABOUT_Z = {0.70710678f, 0, 0, 0.70710678f};

  private static float[] sevens(int length) {
    float[] array = new float[length];
    Arrays.fill(array, 7);
    return array;
  }

  @Test
  void quaternionsAreNormalisedAndMatricesRowMajor() {
    float[] matrix = new float[9];
    AngleUtils.quatToRotMatrix(new float[] {2, 0, 0, 2}, matrix);
    assertArrayEquals(new float[] {0, -1, 0, 1, 0, 0, 0, 0, 1}, matrix, TOLERANCE);

    float[] quaternion = new float[4];
    AngleUtils.rotMatrixToQuat(matrix, quaternion);
    assertArrayEquals(QUARTER_TURN_ABOUT_Z, quaternion, TOLERANCE);
  }

  @Test
  void onlyTheRotationOfATransformIsTouched() {
    float[] matrix = sevens(16);
    AngleUtils.quatToTransfMatrix(QUARTER_TURN_ABOUT_Z, matrix);
    assertArrayEquals(
        new float[] {0, -1, 0, 7, 1, 0, 0, 7, 0, 0, 1, 7, 7, 7, 7, 7}, matrix, TOLERANCE);

    float[] quaternion = new float[4];
    AngleUtils.transfMatrixToQuat(matrix, quaternion);
    assertArrayEquals(QUARTER_TURN_ABOUT_Z, quaternion, TOLERANCE);
  }

  @Test
  void eulerFactorsMultiplyInTheChosenOrder() {
    float[] angles = {QUARTER_TURN, 0, QUARTER_TURN};
    float[] matrix = sevens(16);
    AngleUtils.eulerToTransformationMatrix(angles, 0, 1, 2, false, false, false, matrix);
    assertArrayEquals(
        new float[] {0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1}, matrix, TOLERANCE);

    AngleUtils.eulerToTransformationMatrix(angles, 2, 1, 0, true, false, false, matrix);
    assertArrayEquals(
        new float[] {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, matrix, TOLERANCE);
  }

  @Test
  void badArgumentsWriteNothing() {
    float[] out = sevens(16);
    AngleUtils.quatToRotMatrix(null, out);
    AngleUtils.quatToRotMatrix(QUARTER_TURN_ABOUT_Z, null);
    AngleUtils.quatToTransfMatrix(new float[3], out);
    AngleUtils.rotMatrixToQuat(new float[8], out);
    AngleUtils.transfMatrixToQuat(new float[15], out);
    AngleUtils.eulerToTransformationMatrix(new float[2], 0, 1, 2, false, false, false, out);
    AngleUtils.eulerToTransformationMatrix(new float[3], 0, 3, 2, false, false, false, out);
    AngleUtils.eulerToTransformationMatrix(new float[3], -1, 1, 2, false, false, false, out);
    assertArrayEquals(sevens(16), out);

    float[] tooShort = sevens(15);
    AngleUtils.quatToTransfMatrix(QUARTER_TURN_ABOUT_Z, tooShort);
    assertArrayEquals(sevens(15), tooShort);
  }
}
