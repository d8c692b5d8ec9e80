package com.quelm.camera;

import com.quelm.NativePeer;

/**
 * Turns camera frames into the pictures that a renderer shows behind its scene.
 *
 * <p>{@link #initialize}, {@link #processFrame} and {@link #cleanup} belong to the camera thread,
 * whose GL context must be current and must share textures with the render thread's.
 */
public final class CameraRenderManager extends NativePeer {
  public CameraRenderManager() {
    super(alloc());
  }

  /**
   * With {@code yuv} the frames come from a {@link YUVTextureHolder}, otherwise from an external
   * texture that the caller binds on unit 0. Called again, it first frees the frames of the earlier
   * call, if that call's context is still current; the outputs stay.
   */
  public void initialize(boolean yuv, int width, int height) {
    initialize(ptr, yuv, width, height);
  }

  /**
   * Frees the frames and disconnects the renderer. It connects again when its camera is switched
   * off and on, or when it gets a new surface. {@link #initialize} without it, as in a new context
   * or on a new thread, keeps the renderer connected.
   */
  public void cleanup() {
    cleanup(ptr);
  }

  /**
   * Microseconds since the process made its first manager, never falling and never 0, whatever the
   * wall clock does, and the same for every manager; for any thread.
   */
  public long currentTimestamp() {
    return currentTimestamp(ptr);
  }

  /**
   * Keeps the current camera picture under a timestamp, which must rise and not be 0. The matrix,
   * 16 floats in column-major order, maps texture coordinates. A picture whose top row comes first,
   * as in NV21, is upright with {1,0,0,0, 0,-1,0,0, 0,0,1,0, 0,1,0,1}.
   */
  public void processFrame(long timestamp, float[] textureMatrix) {
    processFrame(ptr, timestamp, textureMatrix);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void initialize(long handle, boolean yuv, int width, int height);

  private static native void cleanup(long handle);

  private static native long currentTimestamp(long handle);

  private static native void processFrame(long handle, long timestamp, float[] textureMatrix);
}
