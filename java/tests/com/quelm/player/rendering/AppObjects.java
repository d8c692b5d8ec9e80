package com.quelm.player.rendering;

/** What an app makes in its own GL work, in the context that is current. */
final class AppObjects {
  static {
    System.loadLibrary("quelm_probe");
  }

  static final int TEXTURES = 40;
  static final int BUFFERS = 10;
  static final int PROGRAMS = 10;
  static final int ALL = TEXTURES + BUFFERS + PROGRAMS;

  private final int[] names = make(TEXTURES, BUFFERS, PROGRAMS);

  /** How many are still what they were made: textures of their colours, buffers, programs. */
  int intact() {
    return intact(names, TEXTURES, BUFFERS);
  }

  private static native int[] make(int textures, int buffers, int programs);

  private static native int intact(int[] names, int textures, int buffers);
}
