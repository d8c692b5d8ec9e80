package com.quelm.player.rendering;

/** Which names the current context holds as objects. */
final class GLNames {
  static {
    System.loadLibrary("quelm_probe");
  }

  private GLNames() {}

  /**
   * How many framebuffer names are objects, up to the next that GL would hand out and then some.
   */
  static native int countLiveFramebuffers();
}
