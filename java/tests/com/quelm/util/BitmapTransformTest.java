package com.quelm.util;

import static android.graphics.Bitmap.Config.*;
import static com.quelm.util.ImageConversionUtil.convertNV21toRGB565;
import static com.quelm.util.ImageUtil.*;
import static com.quelm.util.Pictures.*;
import static org.junit.jupiter.api.Assertions.*;

import android.graphics.Bitmap;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

class BitmapTransformTest {
  private static final int BLACK = 0xFF000000;
  private static final int ORANGE = 0xFFF88008;
  private static final int BLUE = 0xFF1020C0;

  /** A poster of 2 : 1, leaning away, in a picture of 1000 x 800. */
  private static final float[] POSTER = {
      236.73f, 306.92f, 763.27f, 306.92f, 279.49f, 477.96f, 720.51f, 477.96f};

  @BeforeAll
  static void padRows() {
    Bitmap.hostSetRowPadding(20);
  }

  /** Of the given size, but no use to native code. */
  private static Bitmap[] unusable(int width, int height, Bitmap.Config config) {
    Bitmap unlockable = Bitmap.createBitmap(width, height, config);
    unlockable.hostSetLockable(false);
    Bitmap recycled = Bitmap.createBitmap(width, height, config);
    recycled.recycle();
    return new Bitmap[] {null, unlockable, recycled, Bitmap.createBitmap(width, height, ALPHA_8)};
  }

  @Test
  void aCameraFrameBecomesRgb565() {
    byte[] frame = {16, 16, -128, -128, 16, 16, -128, -128, (byte) 240, -128, -128, -128};
    Bitmap target = Bitmap.createBitmap(4, 2, RGB_565);
    convertNV21toRGB565(null, 4, 2, target);
    convertNV21toRGB565(java.util.Arrays.copyOf(frame, 11), 4, 2, target);
    convertNV21toRGB565(frame, 2, 4, target);
    convertNV21toRGB565(frame, -4, -2, target);
    assertFilledWith(BLACK, target);
    for (Bitmap bitmap : unusable(4, 2, RGB_565)) {
      convertNV21toRGB565(frame, 4, 2, bitmap);
    }

    convertNV21toRGB565(frame, 4, 2, target);
    assertShows(target, 4, 2, 0, (x, y) -> x < 2 ? 0xFFA80010 : 0xFF808080);
  }

  @ParameterizedTest
  @CsvSource({"RGB_565", "ARGB_8888"})
  void halvingStripesPicksOneOrBlendsBoth(Bitmap.Config config) {
    Bitmap stripes = paint(40, 20, config, (x, y) -> x % 2 == 0 ? ORANGE : BLACK);
    Bitmap target = Bitmap.createBitmap(20, 10, ARGB_8888);
    resampleImageNative(stripes, 20, 10, false, target);
    assertFilledWith(ORANGE, target);

    // The taps on orange add up to 0.5548.
    resampleImageNative(stripes, 20, 10, true, target);
    assertEquals(0xFF8A4704, target.getPixel(10, 5));
    assertTrue(stripes.hostIsLeftTidy());
  }

  @Test
  void resamplingLeavesTheTargetAloneWhenAnythingIsAmiss() {
    Bitmap source = paint(8, 8, ARGB_8888, (x, y) -> ORANGE);
    Bitmap narrow = Bitmap.createBitmap(4, 4, RGB_565);
    resampleImageNative(source, 4, 4, true, narrow);
    assertFilledWith(BLACK, narrow);

    Bitmap target = Bitmap.createBitmap(4, 4, ARGB_8888);
    resampleImageNative(source, 4, 5, true, target);
    for (Bitmap bitmap : unusable(4, 4, ARGB_8888)) {
      resampleImageNative(bitmap, 4, 4, true, target);
      resampleImageNative(source, 4, 4, true, bitmap);
    }
    assertFilledWith(0, target);
    assertTrue(source.hostIsLeftTidy());
  }

  /** The poster shows 8 x 4 squares. Along each picture row, its width shrinks linearly. */
  private static int photoOfCheckerboard(int x, int y) {
    double down = (y - 306.92) / (477.96 - 306.92);
    double width = 526.54 + down * (441.02 - 526.54);
    double u = (x - 500) / width + 0.5;
    double v = down * 441.02 / width;
    return (int) (Math.floor(8 * u) + Math.floor(4 * v)) % 2 == 0 ? ORANGE : BLUE;
  }

  @ParameterizedTest
  @CsvSource({"RGB_565,RGB_565", "RGB_565,ARGB_8888", "ARGB_8888,RGB_565", "ARGB_8888,ARGB_8888"})
  void rectifyingRestoresACheckerboard(Bitmap.Config from, Bitmap.Config to) {
    Bitmap photo = paint(1000, 800, from, BitmapTransformTest::photoOfCheckerboard);
    assertArrayEquals(new int[] {400, 200}, getRectifiedImageSizeNative(photo, POSTER, 400));
    Bitmap poster = Bitmap.createBitmap(400, 200, to);
    assertTrue(rectifyImageNative(photo, POSTER, 400, poster));
    assertShows(poster, 400, 200, 0, (x, y) -> {
      boolean onAnEdge = (x + 2) % 50 <= 4 || (y + 2) % 50 <= 4;
      return onAnEdge ? poster.getPixel(x, y) : (x / 50 + y / 50) % 2 == 0 ? ORANGE : BLUE;
    });
    assertTrue(photo.hostIsLeftTidy());
  }

  @Test
  void rectifyingRefusesBadArguments() {
    Bitmap photo = paint(1000, 800, ARGB_8888, (x, y) -> ORANGE);
    Bitmap target = Bitmap.createBitmap(400, 200, ARGB_8888);
    for (float[] corners : new float[][] {null, new float[7], new float[8]}) {
      assertArrayEquals(new int[2], getRectifiedImageSizeNative(photo, corners, 400));
      assertFalse(rectifyImageNative(photo, corners, 400, target));
    }
    assertArrayEquals(new int[2], getRectifiedImageSizeNative(null, POSTER, 400));
    assertFalse(rectifyImageNative(photo, POSTER, 401, target));
    for (Bitmap bitmap : unusable(1000, 800, ARGB_8888)) {
      assertFalse(rectifyImageNative(bitmap, POSTER, 400, target));
    }
    for (Bitmap bitmap : unusable(400, 200, ARGB_8888)) {
      assertFalse(rectifyImageNative(photo, POSTER, 400, bitmap));
    }
    assertFilledWith(0, target);
    assertTrue(photo.hostIsLeftTidy());
  }
}
