package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.camera.CameraRenderManager;
import com.quelm.camera.YUVTextureHolder;
import com.quelm.host.GLSurface;
import com.quelm.tracking.GreyFrames;
import com.quelm.tracking.GreyFrames.Poster;
import com.quelm.tracking.QuelmTrackingController;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * An app keeps its tracker and its view's context, and makes a camera manager and a renderer for
 * each session, as the guide has it. The test's own thread is the render thread.
 */
class KeptTrackerTest {
  private static final int WIDTH = 64;
  private static final int HEIGHT = 48;
  private static final float[] TOP_ROW_FIRST = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};
  /** A camera at 30 frames a second; the frames are at least this far apart. */
  private static final long FRAME_MILLISECONDS = 33;
  /** Enough for the poster to be tracked, so that the delay follows the pace of the frames. */
  private static final int FIRST_SESSION_FRAMES = 60;
  private static final int NEXT_SESSION_FRAMES = 24;
  private static final long MINIMUM_DELAY = 50_000;
  /** Besides those within the delay: the frame on show, and the one being drawn. */
  private static final int FRAMEBUFFERS_BEYOND_THE_DELAY = 2;

  private final QuelmTrackingController tracker = new QuelmTrackingController();
  private final GLSurface surface = new GLSurface(WIDTH, HEIGHT);
  private final GLSurface cameraSurface = new GLSurface(1, 1, surface);
  private final byte[] grey = new byte[WIDTH * HEIGHT * 3 / 2];
  /**
   * Each session's camera thread starts once its manager is made, so that the manager's making is
   * seen to come first even where a sanitizer cannot see the JVM's own locks.
   */
  private ExecutorService cameraThread;
  private YUVTextureHolder yuv;

  @AfterEach
  void stop() {
    cameraSurface.close();
    surface.close();
    tracker.close();
  }

  /**
   * The next session's frames are shown as late as the delay says, never sooner, and its delay line
   * holds only the frames that the delay needs.
   */
  @Test
  void theNextSessionShowsItsFramesAfterTheDelayWithTheFramebuffersThatItNeeds(@TempDir Path folder)
      throws Exception {
    Poster poster = Poster.of("astronaut.jpg", folder);
    Arrays.fill(grey, (byte) 128);
    tracker.setCameraMatrix(GreyFrames.WIDTH, GreyFrames.HEIGHT, (float) Math.toRadians(70));
    tracker.setPortraitOrientation(false);
    tracker.addTargetFromFile(poster.targetFile(), "poster");
    surface.makeCurrent();
    runSession(poster, FIRST_SESSION_FRAMES);
    runSession(poster, NEXT_SESSION_FRAMES);
  }

  private void runSession(Poster poster, int frames) throws InterruptedException {
    try (CameraRenderManager camera = new CameraRenderManager();
         ARRenderer renderer = new ARRenderer(camera)) {
      cameraThread = Executors.newSingleThreadExecutor();
      onCamera(() -> {
        cameraSurface.makeCurrent();
        camera.initialize(true, WIDTH, HEIGHT);
        yuv = new YUVTextureHolder(WIDTH, HEIGHT);
      });
      renderer.onSurfaceCreated();
      renderer.onSurfaceChanged(WIDTH, HEIGHT);
      renderer.onDrawFrame(camera.currentTimestamp());
      int framebuffers = countCameraFramebuffers();
      long longestDelay = 0;
      long[] timestamp = {0};
      for (int frame = 0; frame < frames; frame++) {
        Thread.sleep(FRAME_MILLISECONDS);
        onCamera(() -> {
          timestamp[0] = camera.currentTimestamp();
          yuv.setupYUVFrame(grey);
          camera.processFrame(timestamp[0], TOP_ROW_FIRST);
          tracker.addFrame(timestamp[0], poster.frame(), GreyFrames.WIDTH, GreyFrames.HEIGHT);
        });
        long now = camera.currentTimestamp();
        long asked = tracker.computeCameraDelayTimestamp(now);
        long shown = renderer.selectCameraFrame(asked);
        renderer.onDrawFrame(now);
        if (asked != 0) {
          longestDelay = Math.max(longestDelay, now - asked);
        }
        assertTrue(shown == 0 || now - shown >= MINIMUM_DELAY,
            "frame " + frame + " at " + now + " shows " + shown);
      }
      // The frames are at least a frame's time apart, so the delay spans no more than this.
      long withinTheDelay = longestDelay / (FRAME_MILLISECONDS * 1000) + 1;
      int held = countCameraFramebuffers() - framebuffers;
      assertTrue(held <= withinTheDelay + FRAMEBUFFERS_BEYOND_THE_DELAY,
          held + " framebuffers for a delay of " + longestDelay + " us");
      renderer.onSurfaceDestroyed();
      onCamera(() -> {
        yuv.close();
        camera.cleanup();
        GLSurface.releaseCurrent();
      });
      cameraThread.shutdown();
    }
  }

  private int countCameraFramebuffers() {
    return CompletableFuture.supplyAsync(GLSurface::countLiveFramebuffers, cameraThread).join();
  }

  private void onCamera(Runnable work) {
    CompletableFuture.runAsync(work, cameraThread).join();
  }
}
