package com.quelm.demo;

import com.quelm.camera.CameraRenderManager;
import com.quelm.camera.YUVTextureHolder;
import com.quelm.host.AppGL;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.rendering.renderable.ViewRenderable;
import com.quelm.tracking.QuelmTrackingController;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;

/**
 * The calls that docs/integration.md asks of an app that keeps its tracker and makes a renderer and
 * a camera manager for each AR session, sorted by the thread that makes them.
 */
final class SoakApp implements AutoCloseable {
  static final String PICTURE = "picture";
  private static final float[] TOP_ROW_FIRST = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};

  /** What one drawn frame showed: its camera frame's timestamp, and the picture's pose or null. */
  record Sight(long shown, float[] pose) {}

  private final QuelmTrackingController tracker = new QuelmTrackingController();
  private final Path modelFile;
  private final Path gifFile;
  private Screen screen;
  private CameraRenderManager camera;
  private ARRenderer renderer;
  private SoakScene scene;
  private YUVTextureHolder preview;
  /** The app's own texture in the view's context, drawn over the engine's frame; 0 for none. */
  private int appTexture;

  SoakApp(Screen screen, Path targetFile, Path modelFile, Path gifFile) {
    this.screen = screen;
    this.modelFile = modelFile;
    this.gifFile = gifFile;
    tracker.setCameraMatrix(screen.frameWidth(), screen.frameHeight(), Viewer.FIELD_OF_VIEW);
    tracker.setPortraitOrientation(screen.isPortrait());
    tracker.addTargetFromFile(targetFile.toString(), PICTURE);
    openSession();
  }

  /** Any thread: the renderer, its camera manager and what they show. */
  void openSession() {
    camera = new CameraRenderManager();
    renderer = new ARRenderer(camera);
    scene = new SoakScene(renderer, modelFile, gifFile, tracker.getTargetSize(PICTURE));
  }

  /** Any thread: what the render and camera threads have not closed yet. */
  void closeSession() {
    closeRenderer();
    closeCamera();
  }

  void closeRenderer() {
    if (scene != null) {
      scene.close();
      renderer.close();
      scene = null;
    }
  }

  /** On the camera thread, before its manager. */
  void closePreview() {
    preview.close();
  }

  void closeCamera() {
    camera.close();
  }

  // The camera thread, whose GL context shares with the render thread's.

  void onCameraOpened() {
    camera.initialize(true, screen.frameWidth(), screen.frameHeight());
    preview = new YUVTextureHolder(screen.frameWidth(), screen.frameHeight());
  }

  /**
   * The new context shares with the view's; the holder is kept. The manager keeps the renderer's
   * output through initialize, so the camera is not switched off and on.
   */
  void onCameraContextLost() {
    camera.initialize(true, screen.frameWidth(), screen.frameHeight());
  }

  /** Returns the frame's timestamp. */
  long onCameraFrame(byte[] nv21) {
    long timestamp = camera.currentTimestamp();
    preview.setupYUVFrame(nv21);
    camera.processFrame(timestamp, TOP_ROW_FIRST);
    tracker.addFrame(timestamp, nv21, screen.frameWidth(), screen.frameHeight());
    return timestamp;
  }

  void onCameraClosed() {
    preview.close();
    camera.cleanup();
  }

  // The render thread: GLSurfaceView's callbacks, and the app's events queued there.

  /**
   * GLSurfaceView's, in each new context, where the app's texture died with the old one. The engine
   * is called first there, and after a loss without onSurfaceDestroyed resets the scene, video and
   * all.
   */
  void onSurfaceCreated() {
    appTexture = 0;
    renderer.onSurfaceCreated();
  }

  /** GLSurfaceView's, after every new surface, also in the context that it kept through a pause. */
  void onSurfaceChanged() {
    renderer.onSurfaceChanged(screen.width(), screen.height());
    makeAppTexture();
  }

  /** Queued by the app for the renderer of a new session, in the context that the view keeps. */
  void onSessionOpened() {
    renderer.onSurfaceCreated();
    onSurfaceChanged();
  }

  private void makeAppTexture() {
    if (appTexture == 0) {
      appTexture = AppGL.genTexture();
      ViewRenderable.glBindTextureInContext(appTexture);
      int[] pixels = new int[4];
      Arrays.fill(pixels, 0xFF000000 | SoakScene.APP_COLOR);
      AppGL.texImage2D(2, 2, pixels);
    }
  }

  /** After cleanup and initialize, which drop the renderer's output, or a turn of the screen. */
  void onCameraRestarted() {
    renderer.setCameraEnabled(false);
    renderer.setCameraEnabled(true);
  }

  /** A rotation: the surface keeps its context and gets the new size. */
  void onRotated(Screen turned) {
    screen = turned;
    tracker.setPortraitOrientation(screen.isPortrait());
    renderer.onSurfaceChanged(screen.width(), screen.height());
    onCameraRestarted();
  }

  Sight onDrawFrame() {
    long now = camera.currentTimestamp();
    long shown = renderer.selectCameraFrame(tracker.computeCameraDelayTimestamp(now));
    float[] pose = null;
    if (shown != 0 && List.of(tracker.getDetectedKeys(shown)).contains(PICTURE)) {
      pose = tracker.getModelViewMatrix(PICTURE);
    }
    scene.placeModel(pose);
    renderer.onDrawFrame(now);
    ViewRenderable.glBindTextureInContext(appTexture);
    AppGL.drawTexture(SoakScene.APP_X - SoakScene.SQUARE_SIDE / 2,
        SoakScene.SQUARES_Y - SoakScene.SQUARE_SIDE / 2, SoakScene.SQUARE_SIDE,
        SoakScene.SQUARE_SIDE);
    return new Sight(shown, pose);
  }

  /** Queued on the render thread before the view's own onPause. */
  void onPause() {
    ViewRenderable.glDeleteTextureInContext(appTexture);
    appTexture = 0;
    renderer.onSurfaceDestroyed();
  }

  long currentTimestamp() {
    return camera.currentTimestamp();
  }

  Screen screen() {
    return screen;
  }

  /** Metres. */
  float[] pictureSize() {
    return tracker.getTargetSize(PICTURE);
  }

  @Override
  public void close() {
    closeSession();
    tracker.close();
  }
}
