package com.quelm.util;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import android.graphics.Bitmap;
import java.util.function.IntBinaryOperator;

/** Bitmaps from and against functions of x and y. */
public final class Pictures {
  private Pictures() {}

  public static Bitmap paint(
      int width, int height, Bitmap.Config config, IntBinaryOperator colorAt) {
    Bitmap bitmap = Bitmap.createBitmap(width, height, config);
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        bitmap.setPixel(x, y, colorAt.applyAsInt(x, y));
      }
    }
    return bitmap;
  }

  /** Each channel within the tolerance; also no lock left and no padding written. */
  public static void assertShows(
      Bitmap bitmap, int width, int height, int tolerance, IntBinaryOperator colorAt) {
    assertEquals(width + " x " + height, bitmap.getWidth() + " x " + bitmap.getHeight());
    assertTrue(bitmap.hostIsLeftTidy());
    for (int i = 0; i < width * height; i++) {
      int x = i % width;
      int y = i / width;
      int expected = colorAt.applyAsInt(x, y);
      int actual = bitmap.getPixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        if (Math.abs((expected >> shift & 0xFF) - (actual >> shift & 0xFF)) > tolerance) {
          fail(String.format("at %d, %d: %08X and not %08X", x, y, actual, expected));
        }
      }
    }
  }

  public static void assertFilledWith(int color, Bitmap bitmap) {
    assertShows(bitmap, bitmap.getWidth(), bitmap.getHeight(), 0, (x, y) -> color);
  }
}
