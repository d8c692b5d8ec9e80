package com.quelm.demo;

import android.graphics.Bitmap;
import java.util.function.ToIntBiFunction;

/** The little pictures that an app would have among its resources. */
final class Sprites {
  private static final int SIDE = 128;

  private Sprites() {}

  static Bitmap frame() {
    return paint((x, y) -> Math.max(Math.abs(x), Math.abs(y)) > 0.88 ? 0xFF20D070 : 0x5020D070);
  }

  static Bitmap dial() {
    return paint((x, y) -> {
      double radius = Math.hypot(x, y);
      boolean ring = radius > 0.96 || Math.abs(radius - 0.5) < 0.015;
      return radius > 1 ? 0 : ring ? 0xC0FFFFFF : 0xA0102030;
    });
  }

  static Bitmap dot(int color) {
    return paint((x, y) -> Math.hypot(x, y) < 1 ? color : 0);
  }

  /** From a function of x and y, each from -1 to 1. */
  private static Bitmap paint(ToIntBiFunction<Double, Double> colorAt) {
    Bitmap bitmap = Bitmap.createBitmap(SIDE, SIDE, Bitmap.Config.ARGB_8888);
    for (int y = 0; y < SIDE; y++) {
      for (int x = 0; x < SIDE; x++) {
        bitmap.setPixel(
            x, y, colorAt.applyAsInt((2.0 * x + 1) / SIDE - 1, (2.0 * y + 1) / SIDE - 1));
      }
    }
    return bitmap;
  }
}
