package com.quelm.demo;

import com.quelm.camera.CameraRenderManager;
import com.quelm.camera.YUVTextureHolder;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.tracking.QuelmTrackingController;
import java.nio.file.Path;
import java.util.List;

/** The calls that an app makes, sorted by the thread that makes them. */
final class Viewer implements AutoCloseable {
  /** Diagonal; the renderer takes this for granted. */
  static final float FIELD_OF_VIEW = (float) Math.toRadians(70);

  private static final String PICTURE = "picture";
  private static final float[] TOP_ROW_FIRST = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};

  /** What one drawn frame shows. The text is null without a code. */
  record Sight(boolean picture, String codeText) {}

  private final CameraRenderManager camera = new CameraRenderManager();
  private final ARRenderer renderer = new ARRenderer(camera);
  private final QuelmTrackingController tracker = new QuelmTrackingController();
  private final Screen screen;
  private final Content content;
  private YUVTextureHolder preview;

  Viewer(Screen screen, Path targetFile, Path modelFile) {
    this.screen = screen;
    tracker.setCameraMatrix(screen.frameWidth(), screen.frameHeight(), FIELD_OF_VIEW);
    tracker.setPortraitOrientation(screen.isPortrait());
    tracker.setQRTrackingActive(true);
    tracker.addTargetFromFile(targetFile.toString(), PICTURE);
    content = new Content(renderer, modelFile, tracker.getTargetSize(PICTURE));
  }

  // The camera thread, whose GL context shares with the render thread's.

  void onCameraOpened() {
    camera.initialize(true, screen.frameWidth(), screen.frameHeight());
    preview = new YUVTextureHolder(screen.frameWidth(), screen.frameHeight());
  }

  void onCameraFrame(byte[] nv21) {
    long timestamp = camera.currentTimestamp();
    preview.setupYUVFrame(nv21);
    camera.processFrame(timestamp, TOP_ROW_FIRST);
    tracker.addFrame(timestamp, nv21, screen.frameWidth(), screen.frameHeight());
  }

  void onCameraClosed() {
    preview.close();
    camera.cleanup();
  }

  // The render thread.

  /** GLSurfaceView's, in each new context. */
  void onSurfaceCreated() {
    renderer.onSurfaceCreated();
  }

  /**
   * GLSurfaceView's, after every new surface. Once the camera is open, its frames are kept from the
   * next drawn frame on.
   */
  void onSurfaceChanged() {
    renderer.onSurfaceChanged(screen.width(), screen.height());
  }

  /**
   * Shows a camera frame that is just old enough to have been tracked, with the poses of that very
   * frame: this is what makes content stick. Returns null while there is no such frame, and draws
   * all the same.
   */
  Sight onDrawFrame() {
    long now = camera.currentTimestamp();
    long shown = renderer.selectCameraFrame(tracker.computeCameraDelayTimestamp(now));
    if (shown == 0) {
      renderer.onDrawFrame(now);
      return null;
    }
    List<String> seen = List.of(tracker.getDetectedKeys(shown));
    String code = seen.stream().filter(tracker::isQRCode).findFirst().orElse(null);
    content.placeModel(seen.contains(PICTURE) ? tracker.getModelViewMatrix(PICTURE) : null);
    content.placeMarker(code == null ? null : poseOfCode(code));
    renderer.onDrawFrame(now);
    return new Sight(seen.contains(PICTURE), code == null ? null : tracker.getQRCodeData(code));
  }

  void onSurfaceDestroyed() {
    renderer.onSurfaceDestroyed();
  }

  /** A code's pose is always that for a screen in portrait. */
  private float[] poseOfCode(String id) {
    float[] pose = tracker.getModelViewMatrix(id);
    for (int column = 0; column < 16 && !screen.isPortrait(); column += 4) {
      float x = pose[column];
      pose[column] = -pose[column + 1];
      pose[column + 1] = x;
    }
    return pose;
  }

  @Override
  public void close() {
    content.close();
    tracker.close();
    renderer.close();
    camera.close();
  }
}
