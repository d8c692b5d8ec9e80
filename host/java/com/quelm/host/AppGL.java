package com.quelm.host;

/**
 * Stands in for the GL calls of an app's own, on a phone those of GLES20 and GLUtils, in the
 * current context. Each puts back the state that it changes but for what it is there to change.
 * Pixels are as {@link GLSurface} has them.
 */
public final class AppGL {
  static {
    System.loadLibrary("quelm_host_jni");
  }

  private AppGL() {}

  /** glGenTextures: a new name, bound nowhere yet. */
  public static native int genTexture();

  /** GLUtils.texImage2D: fills the 2D texture bound on unit 0, which must be the active one. */
  public static native void texImage2D(int width, int height, int[] pixels);

  /**
   * Draws the 2D texture bound on unit 0 over a rectangle of the viewport, in pixels from its top
   * left corner.
   */
  public static native void drawTexture(int left, int top, int width, int height);
}
