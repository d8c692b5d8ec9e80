package com.quelm.host;

/**
 * Stands in for an app's GL view: a real OpenGL ES 2.0 context that draws, in software and without
 * a display, into RGBA pixels with 24 bits of depth. Failures throw {@link IllegalStateException}.
 * Pixels are ints of the form 0xAARRGGBB, top row first.
 */
public final class GLSurface implements AutoCloseable {
  static {
    System.loadLibrary("quelm_host_jni");
  }

  public final int width;
  public final int height;
  private long handle;

  /** The new context is not current yet. */
  public GLSurface(int width, int height) {
    this(width, height, null);
  }

  /** Shares textures with another context, as a camera thread's must with the render thread's. */
  public GLSurface(int width, int height, GLSurface shareWith) {
    this.width = width;
    this.height = height;
    handle = create(width, height, shareWith == null ? 0 : shareWith.openHandle());
  }

  /** On the calling thread. The context must not be current on another. */
  public void makeCurrent() {
    bind(openHandle());
  }

  /**
   * Ends a frame as a phone's view does after each onDrawFrame, which flushes the context. The
   * context must be current; what has been drawn may be read before, not after.
   */
  public void swapBuffers() {
    swap(openHandle());
  }

  /** Leaves the calling thread without a context. */
  public static native void releaseCurrent();

  /** What has been drawn. The context must be current. */
  public int[] readPixels() {
    return read(openHandle());
  }

  /** Returns and clears the GL error of the current context; 0 is none. */
  public static native int takeError();

  /**
   * How many textures, buffers, programs, framebuffers and renderbuffers live in the current
   * context, in that order: every name that GL has handed out so far is asked.
   */
  public static native int[] countLiveNames();

  /** Does what a video decoder does: gives an external texture of the current context a picture. */
  public static native void fillExternalTexture(int name, int width, int height, int[] pixels);

  /**
   * How many texture names are objects in the current context, whatever their numbers: a count
   * that grows shows names that nobody deletes.
   */
  public static int countLiveTextures() {
    return countLiveNames()[0];
  }

  /** The same for framebuffers, which only the context that made them holds on some drivers. */
  public static int countLiveFramebuffers() {
    return countLiveNames()[3];
  }

  @Override
  public void close() {
    destroy(handle);
    handle = 0;
  }

  private long openHandle() {
    if (handle == 0) {
      throw new IllegalStateException("the surface is closed");
    }
    return handle;
  }

  private static native long create(int width, int height, long shareWith);

  private static native void destroy(long handle);

  private static native void bind(long handle);

  private static native int[] read(long handle);

  private static native void swap(long handle);
}
