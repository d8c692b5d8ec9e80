package com.quelm.core.scenegraph.drivers;

import com.quelm.core.scenegraph.Driver;
import com.quelm.player.rendering.ARRenderer;

/**
 * Scales what is below its node so that it fills the view, and lets the user zoom, pan, turn and
 * tilt it.
 *
 * <p>{@code hold} means that a finger is still down: the value then stays as it is set. Otherwise
 * zoom and panning coast with their velocity, per second, and spring back; angles glide to the
 * value.
 */
public final class AABBFitDriver extends Driver {
  /** Fits to the view of the renderer's camera, one unit in front of it. */
  public AABBFitDriver(ARRenderer renderer) {
    super(alloc(renderer));
  }

  /** Called by native code. */
  private AABBFitDriver(long ptr) {
    super(ptr);
  }

  /** At 1 the content just fits. It settles between 0.8 and 3. */
  public float getZoom() {
    return getZoom(ptr);
  }

  public void setZoom(float zoom, float velocity, boolean hold) {
    setZoom(ptr, zoom, velocity, hold);
  }

  /** x and y, as fractions of the view's width and height. */
  public float[] getPanning() {
    return getPanning(ptr);
  }

  public void setPanning(float x, float y, float velocityX, float velocityY, boolean hold) {
    setPanning(ptr, x, y, velocityX, velocityY, hold);
  }

  /** Radians, from -pi to pi. */
  public float getYaw() {
    return getYaw(ptr);
  }

  /** The velocity is ignored. */
  public void setYaw(float yaw, float velocity, boolean hold) {
    setYaw(ptr, yaw, velocity, hold);
  }

  /** From 0 to 0.9, in units of 81 degrees. */
  public float getPitch() {
    return getPitch(ptr);
  }

  /** The velocity is ignored. */
  public void setPitch(float pitch, float velocity, boolean hold) {
    setPitch(ptr, pitch, velocity, hold);
  }

  public boolean allowsYawAndPitch() {
    return allowsYawAndPitch(ptr);
  }

  /** Until this is called, content that is not flat allows them by itself. */
  public void setAllowsYawAndPitch(boolean allow) {
    setAllowsYawAndPitch(ptr, allow);
  }

  /** Whether the zoom may pass its limits and spring back; at first true. */
  public void setBounceZoom(boolean bounce) {
    setBounceZoom(ptr, bounce);
  }

  public void setBouncePanning(boolean bounce) {
    setBouncePanning(ptr, bounce);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(Object renderer);

  private static native void delete(long handle);

  private static native float getZoom(long handle);

  private static native void setZoom(long handle, float zoom, float velocity, boolean hold);

  private static native float[] getPanning(long handle);

  private static native void setPanning(
      long handle, float x, float y, float velocityX, float velocityY, boolean hold);

  private static native float getYaw(long handle);

  private static native void setYaw(long handle, float yaw, float velocity, boolean hold);

  private static native float getPitch(long handle);

  private static native void setPitch(long handle, float pitch, float velocity, boolean hold);

  private static native boolean allowsYawAndPitch(long handle);

  private static native void setAllowsYawAndPitch(long handle, boolean allow);

  private static native void setBounceZoom(long handle, boolean bounce);

  private static native void setBouncePanning(long handle, boolean bounce);
}
