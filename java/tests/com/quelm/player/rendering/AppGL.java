package com.quelm.player.rendering;

/** The app's own GL calls, in the context that is current. */
final class AppGL {
  static {
    System.loadLibrary("quelm_probe");
  }

  private AppGL() {}

  /** A texture of 1 x 1 pixel of that colour; the binding stays as it was. */
  static native int makeTexture(int argb);

  static native void deleteTexture(int name);
}
