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
import java.util.function.IntConsumer;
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
  private static final int MINIMUM_DELAY_MILLISECONDS = 50;
  /** Besides those within the delay: the frame on show, and the one being drawn. */
  private static final int FRAMEBUFFERS_BEYOND_THE_DELAY = 2;
  /**
   * Frames within which a delay line gives back what a delay that fell no longer needs: the
   * window over which it watches its spares, twice, and a frame for the delay to fall.
   */
  private static final int FRAMES_TO_GIVE_BACK = 17;
  /** As long as a phone's camera is off while its app is paused. */
  private static final long PAUSE_MICROSECONDS = 20_000_000;
  private static final int SESSION_AFTER_PAUSE_FRAMES = 90;
  /**
   * Half the longest delay, against which a tracker kept for the next session once was measured
   * for two seconds after a pause: well above the pace at which a busy machine tracks these
   * frames.
   */
  private static final long LONGEST_NORMAL_DELAY = 150_000;
  private static final int LONG_DELAY_MILLISECONDS = 300;
  private static final int LONG_DELAY_FRAMES = 30;
  /** The frames of the long delay, which are at most 50 ms apart even on a busy machine. */
  private static final int FRAMEBUFFERS_FOR_THE_LONG_DELAY = LONG_DELAY_MILLISECONDS / 50;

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
  private int framebuffersAtStart;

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
    Poster poster = track(folder);
    runSession(poster, FIRST_SESSION_FRAMES, 0, frame -> {});
    runSession(poster, NEXT_SESSION_FRAMES, 0, frame -> {});
  }

  /**
   * The clock runs on while the app is paused, so the next session's frames come long after the
   * last: that is no interval of the tracker's, and the delay is the normal one from the first
   * frame.
   */
  @Test
  void aPauseCostsTheNextSessionNoDelay(@TempDir Path folder) throws Exception {
    Poster poster = track(folder);
    runSession(poster, FIRST_SESSION_FRAMES, 0, frame -> {});
    long[] delays = runSession(poster, SESSION_AFTER_PAUSE_FRAMES, PAUSE_MICROSECONDS, frame -> {});
    for (int frame = 0; frame < delays.length; frame++) {
      assertTrue(delays[frame] <= LONGEST_NORMAL_DELAY, "frame " + frame + ": " + delays[frame]);
    }
  }

  /**
   * When the delay falls, the delay line gives back what only the longer one needed, within a few
   * frames (runSession checks it at the end).
   */
  @Test
  void aFallingDelayGivesBackTheFramebuffersThatItNoLongerNeeds(@TempDir Path folder)
      throws Exception {
    Poster poster = track(folder);
    int[] heldAtTheLongDelay = {0};
    runSession(poster, 2 * LONG_DELAY_FRAMES, 0, frame -> {
      if (frame == 0) {
        tracker.setCameraDelayBoundaries(LONG_DELAY_MILLISECONDS, LONG_DELAY_MILLISECONDS);
      } else if (frame == LONG_DELAY_FRAMES) {
        heldAtTheLongDelay[0] = heldFramebuffers();
        tracker.setCameraDelayBoundaries(MINIMUM_DELAY_MILLISECONDS, LONG_DELAY_MILLISECONDS);
      }
    });
    assertTrue(heldAtTheLongDelay[0] >= FRAMEBUFFERS_FOR_THE_LONG_DELAY,
        heldAtTheLongDelay[0] + " framebuffers for the long delay");
  }

  private Poster track(Path folder) throws Exception {
    Poster poster = Poster.of("astronaut.jpg", folder);
    Arrays.fill(grey, (byte) 128);
    tracker.setCameraMatrix(GreyFrames.WIDTH, GreyFrames.HEIGHT, (float) Math.toRadians(70));
    tracker.setPortraitOrientation(false);
    tracker.addTargetFromFile(poster.targetFile(), "poster");
    surface.makeCurrent();
    return poster;
  }

  /**
   * Returns the delay of each frame, 0 where there was none. The app's timestamps are the camera
   * manager's clock moved on by {@code clockOffset}, as by a pause before the session; {@code
   * beforeFrame} is called with each frame's number.
   */
  private long[] runSession(Poster poster, int frames, long clockOffset, IntConsumer beforeFrame)
      throws InterruptedException {
    long[] delays = new long[frames];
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
      renderer.onDrawFrame(camera.currentTimestamp() + clockOffset);
      framebuffersAtStart = countCameraFramebuffers();
      long[] timestamp = {0};
      for (int frame = 0; frame < frames; frame++) {
        beforeFrame.accept(frame);
        Thread.sleep(FRAME_MILLISECONDS);
        onCamera(() -> {
          timestamp[0] = camera.currentTimestamp() + clockOffset;
          yuv.setupYUVFrame(grey);
          camera.processFrame(timestamp[0], TOP_ROW_FIRST);
          tracker.addFrame(timestamp[0], poster.frame(), GreyFrames.WIDTH, GreyFrames.HEIGHT);
        });
        long now = camera.currentTimestamp() + clockOffset;
        long asked = tracker.computeCameraDelayTimestamp(now);
        long shown = renderer.selectCameraFrame(asked);
        renderer.onDrawFrame(now);
        if (asked != 0) {
          delays[frame] = now - asked;
        }
        assertTrue(shown == 0 || now - shown >= MINIMUM_DELAY,
            "frame " + frame + " at " + now + " shows " + shown);
      }
      // The delay of the last frames, within which the delay line has given back what it no longer
      // needs. The frames are at least a frame's time apart, so the delay spans no more than this.
      long currentDelay =
          Arrays.stream(delays, frames - FRAMES_TO_GIVE_BACK, frames).max().orElse(0);
      long withinTheDelay = currentDelay / (FRAME_MILLISECONDS * 1000) + 1;
      int held = heldFramebuffers();
      assertTrue(held <= withinTheDelay + FRAMEBUFFERS_BEYOND_THE_DELAY,
          held + " framebuffers for a delay of " + currentDelay + " us");
      renderer.onSurfaceDestroyed();
      onCamera(() -> {
        yuv.close();
        camera.cleanup();
        GLSurface.releaseCurrent();
      });
      cameraThread.shutdown();
    }
    return delays;
  }

  /** Those that the camera's context holds beyond what it held when the session had begun. */
  private int heldFramebuffers() {
    return countCameraFramebuffers() - framebuffersAtStart;
  }

  private int countCameraFramebuffers() {
    return CompletableFuture.supplyAsync(GLSurface::countLiveFramebuffers, cameraThread).join();
  }

  private void onCamera(Runnable work) {
    CompletableFuture.runAsync(work, cameraThread).join();
  }
}
