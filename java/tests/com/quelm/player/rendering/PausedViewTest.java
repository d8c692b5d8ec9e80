package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.quelm.camera.CameraRenderManager;
import com.quelm.camera.YUVTextureHolder;
import com.quelm.host.GLSurface;
import java.util.Arrays;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;

/**
 * An app that queues onSurfaceDestroyed on the GL thread in its onPause, as the guide has it, on a
 * view that keeps its context through a pause and on one that does not. The test's own thread is
 * the view's GL thread, and calls the renderer as the view does: onSurfaceCreated only in a new
 * context, onSurfaceChanged after every new surface.
 */
class PausedViewTest {
  private static final int WIDTH = 16;
  private static final int HEIGHT = 12;
  private static final int PAUSES = 3;
  private static final int FRAMES = 10;
  private static final int GREY_STEP = 50;
  /** Grey levels between a plain NV21 frame and the picture drawn of it. */
  private static final int TOLERANCE = 3;
  private static final float[] TOP_ROW_FIRST = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};

  /** What the view does to its context at a pause. */
  enum Pause { KEEPING_THE_CONTEXT, LOSING_THE_CONTEXT }

  private final ExecutorService cameraThread = Executors.newSingleThreadExecutor();
  private final CameraRenderManager camera = new CameraRenderManager();
  private final ARRenderer renderer = new ARRenderer(camera);
  private GLSurface view = new GLSurface(WIDTH, HEIGHT);
  private GLSurface cameraSurface;
  private YUVTextureHolder yuv;
  private long timestamp;

  @AfterEach
  void stop() {
    renderer.onSurfaceDestroyed();
    onCamera(() -> {
      closeCamera();
      GLSurface.releaseCurrent();
      cameraSurface.close();
    });
    renderer.close();
    camera.close();
    view.close();
    cameraThread.shutdown();
  }

  @ParameterizedTest
  @EnumSource(Pause.class)
  void theViewShowsThePictureAgainAfterEveryPause(Pause pause) {
    view.makeCurrent();
    makeCameraContext();
    openCamera();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(WIDTH, HEIGHT);
    assertEquals(FRAMES, framesShown(GREY_STEP));
    for (int paused = 1; paused <= PAUSES; paused++) {
      // The app's onPause: its queued event runs on the GL thread, and it closes the camera.
      renderer.onSurfaceDestroyed();
      onCamera(this::closeCamera);
      // The view's onPause and onResume.
      GLSurface.releaseCurrent();
      if (pause == Pause.LOSING_THE_CONTEXT) {
        view.close();
        view = new GLSurface(WIDTH, HEIGHT);
      }
      view.makeCurrent();
      if (pause == Pause.LOSING_THE_CONTEXT) {
        renderer.onSurfaceCreated();
        onCamera(() -> {
          GLSurface.releaseCurrent();
          cameraSurface.close();
        });
        makeCameraContext();
      }
      renderer.onSurfaceChanged(WIDTH, HEIGHT);
      openCamera();
      renderer.setCameraEnabled(false);
      renderer.setCameraEnabled(true);
      assertEquals(FRAMES, framesShown(GREY_STEP * (paused + 1) % 256), "after pause " + paused);
      assertEquals(0, GLSurface.takeError());
    }
  }

  /**
   * Of as many camera frames, each of a grey that no frame before showed, those that the screen
   * shows. The first frame drawn sets the camera up.
   */
  private int framesShown(int grey) {
    renderer.onDrawFrame(camera.currentTimestamp());
    byte[] frame = new byte[WIDTH * HEIGHT * 3 / 2];
    Arrays.fill(frame, 0, WIDTH * HEIGHT, (byte) grey);
    Arrays.fill(frame, WIDTH * HEIGHT, frame.length, (byte) 128);
    int shown = 0;
    for (int i = 0; i < FRAMES; i++) {
      onCamera(() -> {
        timestamp = camera.currentTimestamp();
        yuv.setupYUVFrame(frame);
        camera.processFrame(timestamp, TOP_ROW_FIRST);
      });
      boolean selected = renderer.selectCameraFrame(timestamp) == timestamp;
      renderer.onDrawFrame(camera.currentTimestamp());
      int pixel = view.readPixels()[HEIGHT / 2 * WIDTH + WIDTH / 2];
      if (selected && isGrey(pixel, grey)) {
        shown++;
      }
    }
    return shown;
  }

  private static boolean isGrey(int pixel, int grey) {
    return Math.abs((pixel >> 16 & 0xFF) - grey) <= TOLERANCE
        && Math.abs((pixel >> 8 & 0xFF) - grey) <= TOLERANCE
        && Math.abs((pixel & 0xFF) - grey) <= TOLERANCE;
  }

  /** On the camera thread, sharing with the view's context of the moment. */
  private void makeCameraContext() {
    onCamera(() -> {
      cameraSurface = new GLSurface(1, 1, view);
      cameraSurface.makeCurrent();
    });
  }

  private void openCamera() {
    onCamera(() -> {
      camera.initialize(true, WIDTH, HEIGHT);
      yuv = new YUVTextureHolder(WIDTH, HEIGHT);
    });
  }

  private void closeCamera() {
    if (yuv != null) {
      yuv.close();
      yuv = null;
    }
    camera.cleanup();
  }

  private void onCamera(Runnable work) {
    CompletableFuture.runAsync(work, cameraThread).join();
  }
}
