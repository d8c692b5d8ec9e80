package com.quelm.util;

import static com.quelm.tracking.GreyFrames.HEIGHT;
import static com.quelm.tracking.GreyFrames.WIDTH;
import static com.quelm.tracking.GreyFrames.white;
import static com.quelm.tracking.GreyFrames.withCode;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import java.io.IOException;
import org.junit.jupiter.api.Test;

class QRCodeTest {
  @Test
  void anyTextReachesJavaWhole() throws IOException {
    byte[] frame = withCode(white(), "unicode", 100, 100);
    assertEquals("a\0\u00e9\ud83d\ude00", ImageUtil.detectQRCode(frame, WIDTH, HEIGHT));
    assertNull(ImageUtil.detectQRCode(white(), WIDTH, HEIGHT));
  }

  @Test
  void everyCodeIsPaintedOverWithItsSurroundings() throws IOException {
    byte[] frame = withCode(withCode(white(), "hello", 40, 40), "address", 340, 200);
    // The pattern centres are 14 and 22 modules apart.
    float expected = (112f * 112 + 176 * 176) / (WIDTH * HEIGHT);
    assertEquals(expected, ImageUtil.removeQRCode(frame, WIDTH, HEIGHT), 1e-4f);
    assertArrayEquals(white(), frame);
    assertEquals(0, ImageUtil.removeQRCode(frame, WIDTH, HEIGHT));
  }

  @Test
  void badSizesTouchNothing() throws IOException {
    byte[] frame = withCode(white(), "hello", 40, 40);
    byte[] before = frame.clone();
    for (int[] size : new int[][] {{WIDTH, HEIGHT + 1}, {0, 1}, {-WIDTH, -HEIGHT}}) {
      assertNull(ImageUtil.detectQRCode(frame, size[0], size[1]));
      assertEquals(0, ImageUtil.removeQRCode(frame, size[0], size[1]));
    }
    assertArrayEquals(before, frame);
  }
}
