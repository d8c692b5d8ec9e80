package com.quelm.tracking;

import com.quelm.NativePeer;

/**
 * Finds pictures and QR codes in camera frames, on threads of its own. Any thread may call it.
 * Timestamps are in microseconds, and matrices are 16 floats in column-major order.
 */
public final class QuelmTrackingController extends NativePeer {
  public QuelmTrackingController() {
    super(alloc());
  }

  /**
   * Copies the first width x height bytes, which for NV21 are the grey image, and returns at once.
   * Frames are skipped while the workers are busy, and one stamped 0 always.
   */
  public void addFrame(long timestamp, byte[] frame, int width, int height) {
    addFrame(ptr, timestamp, frame, width, height);
  }

  /**
   * Whether poses of pictures are turned by a quarter, for a screen in portrait: the default. Those
   * of QR codes always are.
   */
  public void setPortraitOrientation(boolean portrait) {
    setPortraitOrientation(ptr, portrait);
  }

  /** The size of the frames, and their diagonal field of view in radians. */
  public void setCameraMatrix(int width, int height, float fieldOfView) {
    setCameraMatrix(ptr, width, height, fieldOfView);
  }

  public void setImageSmoothing(boolean smoothing) {
    setImageSmoothing(ptr, smoothing);
  }

  /** The time of the camera frame to show now, so that its results are ready. */
  public long computeCameraDelayTimestamp(long timestamp) {
    return computeCameraDelayTimestamp(ptr, timestamp);
  }

  public void setCameraDelayBoundaries(int minimumMs, int maximumMs) {
    setCameraDelayBoundaries(ptr, minimumMs, maximumMs);
  }

  /** Switching off also forgets what was detected. */
  public void setTrackingEnabled(boolean enabled) {
    setTrackingEnabled(ptr, enabled);
  }

  /** Does less for each frame, for a slow device. */
  public void setGoogleGlassPerformanceProfile() {
    setGoogleGlassPerformanceProfile(ptr);
  }

  /**
   * A file that does not load is only logged: ask {@link #hasTarget}. Adding a known id counts it,
   * and each add needs its remove.
   */
  public void addTargetFromFile(String path, String id) {
    addTargetFromFile(ptr, path, id);
  }

  public void removeTarget(String id) {
    removeTarget(ptr, id);
  }

  public void removeAllTargets() {
    removeAllTargets(ptr);
  }

  public boolean hasTarget(String id) {
    return hasTarget(ptr, id);
  }

  public void setTargetActive(String id, boolean active) {
    setTargetActive(ptr, id, active);
  }

  /** Stops at the first unknown id. */
  public void setTargetsActive(String[] ids, boolean active) {
    setTargetsActive(ptr, ids, active);
  }

  public boolean isTargetActive(String id) {
    return isTargetActive(ptr, id);
  }

  /** Width and height: metres for a picture, 1 for a QR code, -1 for an unknown id. */
  public float[] getTargetSize(String id) {
    return getTargetSize(ptr, id);
  }

  /**
   * Whenever {@code from} is seen, reports {@code to} too, at its pose times the transform, in the
   * convention of {@code to}: portrait for a QR code, and that of {@link #setPortraitOrientation}
   * for a picture.
   */
  public void addTargetLink(String from, String to, float[] transform) {
    addTargetLink(ptr, from, to, transform);
  }

  public void removeTargetLinks(String id) {
    removeTargetLinks(ptr, id);
  }

  public void removeAllTargetLinks() {
    removeAllTargetLinks(ptr);
  }

  /** The ids seen in the latest tracked frame that is not after the timestamp. */
  public String[] getDetectedKeys(long timestamp) {
    return getDetectedKeys(ptr, timestamp);
  }

  /**
   * The pose that went with the id when {@link #getDetectedKeys} last returned it; all zero before
   * that.
   */
  public float[] getModelViewMatrix(String id) {
    return getModelViewMatrix(ptr, id);
  }

  /** Off at first. Switching off forgets the texts. */
  public void setQRTrackingActive(boolean active) {
    setQRTrackingActive(ptr, active);
  }

  public boolean isQRTrackingActive() {
    return isQRTrackingActive(ptr);
  }

  public boolean isQRCode(String id) {
    return isQRCode(ptr, id);
  }

  /** The text of a detected code, or null. */
  public String getQRCodeData(String id) {
    return getQRCodeData(ptr, id);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc();

  private static native void delete(long handle);

  private static native void addFrame(
      long handle, long timestamp, byte[] frame, int width, int height);

  private static native void setPortraitOrientation(long handle, boolean portrait);

  private static native void setCameraMatrix(long handle, int width, int height, float fieldOfView);

  private static native void setImageSmoothing(long handle, boolean smoothing);

  private static native long computeCameraDelayTimestamp(long handle, long timestamp);

  private static native void setCameraDelayBoundaries(long handle, int minimumMs, int maximumMs);

  private static native void setTrackingEnabled(long handle, boolean enabled);

  private static native void setGoogleGlassPerformanceProfile(long handle);

  private static native void addTargetFromFile(long handle, String path, String id);

  private static native void removeTarget(long handle, String id);

  private static native void removeAllTargets(long handle);

  private static native boolean hasTarget(long handle, String id);

  private static native void setTargetActive(long handle, String id, boolean active);

  private static native void setTargetsActive(long handle, String[] ids, boolean active);

  private static native boolean isTargetActive(long handle, String id);

  private static native float[] getTargetSize(long handle, String id);

  private static native void addTargetLink(long handle, String from, String to, float[] transform);

  private static native void removeTargetLinks(long handle, String id);

  private static native void removeAllTargetLinks(long handle);

  private static native String[] getDetectedKeys(long handle, long timestamp);

  private static native float[] getModelViewMatrix(long handle, String id);

  private static native void setQRTrackingActive(long handle, boolean active);

  private static native boolean isQRTrackingActive(long handle);

  private static native boolean isQRCode(long handle, String id);

  private static native String getQRCodeData(long handle, String id);
}
