package com.quelm.demo;

import java.awt.image.BufferedImage;

/** The surface. A camera's frames are always landscape; in portrait they are shown turned. */
record Screen(int width, int height) {
  boolean isPortrait() {
    return width < height;
  }

  int frameWidth() {
    return Math.max(width, height);
  }

  int frameHeight() {
    return Math.min(width, height);
  }

  /** The NV21 frame that appears on this screen as the given picture of its size. */
  byte[] toCameraFrame(BufferedImage picture) {
    int[] colors = picture.getRGB(0, 0, width, height, null, 0, width);
    byte[] nv21 = new byte[colors.length * 3 / 2];
    for (int v = 0; v < frameHeight(); v++) {
      for (int u = 0; u < frameWidth(); u++) {
        int color = colors[isPortrait() ? u * width + width - 1 - v : v * width + u];
        int red = color >> 16 & 255;
        int blue = color & 255;
        // BT.709, which the engine's shader undoes.
        double luma = 0.2126 * red + 0.7152 * (color >> 8 & 255) + 0.0722 * blue;
        int chroma = colors.length + v / 2 * frameWidth() + u / 2 * 2;
        nv21[v * frameWidth() + u] = (byte) Math.round(luma);
        nv21[chroma] = (byte) (128 + (red - luma) / 1.5748);
        nv21[chroma + 1] = (byte) (128 + (blue - luma) / 1.8556);
      }
    }
    return nv21;
  }
}
