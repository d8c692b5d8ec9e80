package com.quelm.player.rendering.renderable;

import android.graphics.Bitmap;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;

/**
 * A map of up to 200 places around the device, for a node of the user interface. It shows once it
 * has a size, and a place that is apart from the device. Any thread may call the setters; they
 * ignore null.
 */
public final class RadarRenderable extends AbstractRenderable {
  /** Copies the bitmaps. Unless each is a readable ARGB_8888 or RGB_565 one, it is as if closed. */
  public RadarRenderable(
      Bitmap background, Bitmap point, Bitmap focusedPoint, GenericShaderManager shaderManager) {
    super(alloc(background, point, focusedPoint, shaderManager));
  }

  /** It reaches from the node's origin to the right and down. */
  public void setSize(float width, float height) {
    setSize(ptr, width, height);
  }

  /** The side of a place's picture in pixels; 50 at first. */
  public void setPointSize(float size) {
    setPointSize(ptr, size);
  }

  /** Adds or moves a place, in degrees. The map is scaled so that the farthest one fits. */
  public void setPointLocation(String id, double latitude, double longitude) {
    setPointLocation(ptr, id, latitude, longitude);
  }

  public void removeRadarPoint(String id) {
    removeRadarPoint(ptr, id);
  }

  public void setDeviceLocation(double latitude, double longitude) {
    setDeviceLocation(ptr, latitude, longitude);
  }

  /** Turns the map with the device: 16 floats, column by column. Until then north is up. */
  public void setDeviceRotationMatrix(float[] matrix) {
    setDeviceRotationMatrix(ptr, matrix);
  }

  /** Highlights a place. Call it again after the device has moved: the highlight stays behind. */
  public void setFocusedPoint(String id) {
    setFocusedPoint(ptr, id);
  }

  public void setShowFocusedPoint(boolean show) {
    setShowFocusedPoint(ptr, show);
  }

  @Override
  public void reset() {
    reset(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(
      Bitmap background, Bitmap point, Bitmap focusedPoint, Object shaderManager);

  private static native void delete(long handle);

  private static native void reset(long handle);

  private static native void setSize(long handle, float width, float height);

  private static native void setPointSize(long handle, float size);

  private static native void setPointLocation(
      long handle, String id, double latitude, double longitude);

  private static native void removeRadarPoint(long handle, String id);

  private static native void setDeviceLocation(long handle, double latitude, double longitude);

  private static native void setDeviceRotationMatrix(long handle, float[] matrix);

  private static native void setFocusedPoint(long handle, String id);

  private static native void setShowFocusedPoint(long handle, boolean show);
}
