package com.quelm.player.rendering;

import com.quelm.NativePeer;
import com.quelm.camera.CameraRenderManager;
import com.quelm.core.rendering.PickResult;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.SceneGraph;
import com.quelm.player.scenegraph.JNINode;

/**
 * Draws a scene over the camera's picture. Times are in microseconds.
 *
 * <p>The {@code on...} methods and {@link #selectCameraFrame} belong to the render thread, with its
 * GL context current. Setters and getters are for any thread and any callback. The picks wait for
 * the frame, so a callback must not call them. Every getter makes a new peer, which the caller
 * closes.
 */
public final class ARRenderer extends NativePeer {
  /** With null for the manager there is no camera picture. */
  public ARRenderer(CameraRenderManager cameraRenderManager) {
    super(alloc(cameraRenderManager));
  }

  /** Call it for every new GL context. Waiting camera frames are lost. */
  public void onSurfaceCreated() {
    onSurfaceCreated(ptr);
  }

  /**
   * After every new surface. After a change of shape, switch the camera off and on to fit the field
   * of view to it. In the context of {@link #onSurfaceDestroyed}, kept through a pause, it makes
   * the surface anew first.
   */
  public void onSurfaceChanged(int width, int height) {
    onSurfaceChanged(ptr, width, height);
  }

  /**
   * Frees all GL objects. The scene stays, and is drawn again on the next surface: in a new
   * context, after {@link #onSurfaceCreated}; in this one, kept through a pause, after {@link
   * #onSurfaceChanged} or the next {@link #onDrawFrame} alone.
   */
  public void onSurfaceDestroyed() {
    onSurfaceDestroyed(ptr);
  }

  /**
   * Draws the camera frame that was last selected, and the scene as of {@code timestamp}. With the
   * camera on, nothing is drawn until its manager is initialized, and camera frames are kept only
   * from the first drawn frame on. Without a surface, or in a context that is not the renderer's,
   * nothing is drawn, and the log says why once until a frame is drawn again.
   */
  public void onDrawFrame(long timestamp) {
    onDrawFrame(ptr, timestamp);
  }

  /**
   * Makes the newest camera frame that is not later than {@code timestamp} the background, and
   * returns its timestamp. With no such frame the result is 0, and the background stays.
   */
  public long selectCameraFrame(long timestamp) {
    return selectCameraFrame(ptr, timestamp);
  }

  /**
   * For the next frame only: each frame moves the planes to enclose what it drew. At first they
   * are at 10 and 20000, so the very first frame clips nearer content. Refused unless 0 &lt; near
   * &lt; far.
   */
  public void setNearAndFarPlane(float near, float far) {
    setNearAndFarPlane(ptr, near, far);
  }

  /** Bounds the planes; at first to 0.01 and 20000. Refused unless 0 &lt; min &lt; max. */
  public void setNearAndFarPlaneRange(float min, float max) {
    setNearAndFarPlaneRange(ptr, min, max);
  }

  /**
   * While the camera is off, the projection stays as it is, planes included. Off empties the delay
   * line, and on has the next frame hand the manager its output again, at the surface's size, and
   * fit the field of view to the manager's frames: do both after the manager's cleanup, which drops
   * the output, and after a change of the surface's shape. Any thread, once cleanup has returned.
   */
  public void setCameraEnabled(boolean enabled) {
    setCameraEnabled(ptr, enabled);
  }

  /** Fades the camera picture to a brightness from 0 to 1, counted from the next frame. */
  public void setCameraBrightness(float brightness, int duration, int delay) {
    setCameraBrightness(ptr, brightness, duration, delay);
  }

  /** Lays an animated scanning effect over the camera picture, for as long as the surface lasts. */
  public void setProcessingCamera(boolean processing, boolean lite) {
    setProcessingCamera(ptr, processing, lite);
  }

  public GenericShaderManager getGenericShaderManager() {
    return (GenericShaderManager) getGenericShaderManager(ptr);
  }

  public SceneGraph getSceneGraph() {
    return (SceneGraph) getSceneGraph(ptr);
  }

  /** The viewpoint of world and detached content. Without a driver it looks down -z. */
  public JNINode getCameraNode() {
    return (JNINode) getCameraNode(ptr);
  }

  /** The parent of content that is placed in space, as on a target. */
  public JNINode getWorldNode() {
    return (JNINode) getWorldNode(ptr);
  }

  /** Lies at z = -1. What is below it is drawn over the world. */
  public JNINode getDetachNode() {
    return (JNINode) getDetachNode(ptr);
  }

  /** The ancestor of the camera picture and of the UI node. */
  public JNINode getScreenNode() {
    return (JNINode) getScreenNode(ptr);
  }

  /** What is below it is drawn last, in pixels from the top left, with z from -1 to 0. */
  public JNINode getUINode() {
    return (JNINode) getUINode(ptr);
  }

  /**
   * The nearest pickable node of the last frame at a point, or null. The point runs from -1 to 1,
   * with y up; {@code scale} enlarges each box about its node's origin. A hit on a node that was
   * not made in Java, or has been closed, gives null too.
   */
  public PickResult pick(float x, float y, float scale) {
    return (PickResult) pick(ptr, x, y, scale);
  }

  /** The focusable node of the last frame that is nearest to the middle of the view, or null. */
  public PickResult pickFocused() {
    return (PickResult) pickFocused(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(Object cameraRenderManager);

  private static native void delete(long handle);

  private static native void onSurfaceCreated(long handle);

  private static native void onSurfaceChanged(long handle, int width, int height);

  private static native void onSurfaceDestroyed(long handle);

  private static native void onDrawFrame(long handle, long timestamp);

  private static native long selectCameraFrame(long handle, long timestamp);

  private static native void setNearAndFarPlane(long handle, float near, float far);

  private static native void setNearAndFarPlaneRange(long handle, float min, float max);

  private static native void setCameraEnabled(long handle, boolean enabled);

  private static native void setCameraBrightness(
      long handle, float brightness, int duration, int delay);

  private static native void setProcessingCamera(long handle, boolean processing, boolean lite);

  private static native Object getGenericShaderManager(long handle);

  private static native Object getSceneGraph(long handle);

  private static native Object getCameraNode(long handle);

  private static native Object getWorldNode(long handle);

  private static native Object getDetachNode(long handle);

  private static native Object getScreenNode(long handle);

  private static native Object getUINode(long handle);

  private static native Object pick(long handle, float x, float y, float scale);

  private static native Object pickFocused(long handle);
}
