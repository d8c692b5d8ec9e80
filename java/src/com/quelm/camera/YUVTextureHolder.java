package com.quelm.camera;

import com.quelm.NativePeer;

/**
 * Uploads NV21 frames for a {@link CameraRenderManager}. Make it, use it and close it on the camera
 * thread, between the manager's {@code initialize} and {@code cleanup}.
 */
public final class YUVTextureHolder extends NativePeer {
  /** A side below 2 is logged, and gives a holder that does nothing. */
  public YUVTextureHolder(int width, int height) {
    super(alloc(width, height));
  }

  /** Makes this the current picture. Fewer than width * height * 3 / 2 bytes are refused. */
  public void setupYUVFrame(byte[] nv21) {
    setupYUVFrame(ptr, nv21);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(int width, int height);

  private static native void delete(long handle);

  private static native void setupYUVFrame(long handle, byte[] nv21);
}
