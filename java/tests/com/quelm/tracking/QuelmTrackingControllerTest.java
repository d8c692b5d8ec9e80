package com.quelm.tracking;

import static com.quelm.tracking.GreyFrames.HEIGHT;
import static com.quelm.tracking.GreyFrames.WIDTH;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import com.quelm.camera.CameraRenderManager;
import com.quelm.host.SystemLog;
import com.quelm.player.vision.qrcode.QRCodeController;
import com.quelm.tracking.GreyFrames.Poster;
import com.quelm.util.NativeLogLevel;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class QuelmTrackingControllerTest {
  private static final float FOCAL_LENGTH = 732.195f;
  /** The poster is 160 mm wide and fills 320 pixels of the frame. */
  private static final float DISTANCE = -0.16f * FOCAL_LENGTH / 320;
  private static final float DISTANCE_TOLERANCE = 0.007f;
  /** x and y on the poster in metres, and where the frame shows that point. */
  private static final float[][] POSTER_CORNERS = {{-0.08f, 0.06f, 160, 120},
      {0.08f, 0.06f, 480, 120}, {0.08f, -0.06f, 480, 360}, {-0.08f, -0.06f, 160, 360}};
  /**
   * What a first detection holds, however the search went. The code bounds its mean squared inlier
   * error, not its corners, which are extrapolated from the fit beyond the matched points. The
   * widest threshold of any stage of detection or tracking is 7.5 pixels of the poster's picture,
   * which here are the frame's: the scanning threshold, which re-estimation takes in full
   * (inter-frame tracking takes 4 or 5 frame pixels, patch tracking 2). Every inlier lies within
   * it; the corners, beyond the inliers, get twice that, so that only a pose that none of those
   * thresholds lets through fails here. Whether the pose is right is checked once it has settled.
   */
  private static final float FIRST_POSE_CORNER_PIXELS = 2 * 7.5f;
  /** Tracking then draws the pose to the frontal one. */
  private static final int FRAMES_TO_SETTLE = 30;
  private static final float[] FRONTAL = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  /** A tilt of a degree or two is within the noise of a frontal view. */
  private static final float FRONTAL_TURN = 0.05f;
  private static final float FRONTAL_CORNER_PIXELS = 3;
  /**
   * How many frames a wait may show, 5 ms apart at least: half a minute, against the 13 that the
   * slowest wait took over 200 runs of this class, and 12 under ASan. Only a tracker that stopped
   * detecting runs out of them.
   */
  private static final int FRAMES_TO_WAIT = 6_000;
  /** Each way, at least: the switch may fall in the middle of the first. */
  private static final int FRAMES_POSED_AFTER_SWITCH = 10;
  private static final int FRAMES_PER_SESSION = 60;
  private static final long MINIMUM_DELAY = 50_000;
  /**
   * Half the longest delay, at which a tracker kept for the next session was once held. The delay
   * follows the pace at which the tracker gets through the frames, whatever the pace at which they
   * come, and a busy machine slows that: the frames here come 5 ms apart, and are tracked with the
   * smallest delay on a quiet machine, but with up to 92 ms under ASan on a busy one.
   */
  private static final long LONGEST_NORMAL_DELAY = 150_000;
  private static final String HELLO = "qrcode:aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d";

  private static Poster poster;
  private static Poster other;

  private final QuelmTrackingController tracker = new QuelmTrackingController();
  private long now;

  @BeforeAll
  static void print(@TempDir Path folder) throws Exception {
    poster = Poster.of("astronaut.jpg", folder);
    other = Poster.of("coffee.jpg", folder);
  }

  @BeforeEach
  void load() {
    tracker.setCameraMatrix(WIDTH, HEIGHT, 1);
    tracker.addTargetFromFile(poster.targetFile(), "poster");
  }

  @AfterEach
  void close() {
    tracker.close();
  }

  /**
   * Tracking signals nothing, so the frame is shown until the keys are the expected ones, and fails
   * when they are not, as when detection has stopped.
   */
  private void showUntil(byte[] frame, String... keys) throws InterruptedException {
    List<String> expected = List.of(keys);
    List<String> seen = List.of();
    for (int shown = 0; shown < FRAMES_TO_WAIT; shown++) {
      tracker.addFrame(now += 33_333, frame, WIDTH, HEIGHT);
      Thread.sleep(5);
      seen = List.of(tracker.getDetectedKeys(now));
      if (seen.equals(expected)) {
        return;
      }
    }
    fail("after " + FRAMES_TO_WAIT + " frames the keys are " + seen + ", not " + expected);
  }

  /** The frame pixel of a point of the poster, in the convention of the orientation. */
  private static float[] project(float[] m, float x, float y, boolean portrait) {
    float depth = m[2] * x + m[6] * y + m[14];
    float eyeX = FOCAL_LENGTH * (m[0] * x + m[4] * y + m[12]) / depth;
    float eyeY = FOCAL_LENGTH * (m[1] * x + m[5] * y + m[13]) / depth;
    return portrait ? new float[] {320 + eyeY, 240 + eyeX} : new float[] {320 - eyeX, 240 + eyeY};
  }

  /** How far each corner of the poster lies from where the frame shows it, in pixels. */
  private static float[] cornerErrors(float[] pose) {
    return cornerErrors(pose, false);
  }

  private static float[] cornerErrors(float[] pose, boolean portrait) {
    float[] errors = new float[POSTER_CORNERS.length];
    for (int i = 0; i < errors.length; i++) {
      float[] corner = POSTER_CORNERS[i];
      float[] seen = project(pose, corner[0], corner[1], portrait);
      errors[i] = (float) Math.hypot(seen[0] - corner[2], seen[1] - corner[3]);
    }
    return errors;
  }

  private static float[] turnOf(float[] pose) {
    return new float[] {
        pose[0], pose[1], pose[2], pose[4], pose[5], pose[6], pose[8], pose[9], pose[10]};
  }

  /** What a pose of the frontal poster holds, however the search went. */
  private static void assertPosedWithin(float pixels, float[] pose) {
    assertPosedWithin(pixels, pose, false);
  }

  private static void assertPosedWithin(float pixels, float[] pose, boolean portrait) {
    for (float value : pose) {
      assertTrue(Float.isFinite(value), () -> "pose " + Arrays.toString(pose));
    }
    assertEquals(DISTANCE, pose[14], DISTANCE_TOLERANCE);
    float[] errors = cornerErrors(pose, portrait);
    for (float error : errors) {
      assertTrue(error <= pixels, () -> "corners off by " + Arrays.toString(errors) + " pixels");
    }
  }

  private static boolean isFrontal(float[] pose) {
    float[] turn = turnOf(pose);
    for (int i = 0; i < turn.length; i++) {
      if (Math.abs(turn[i] - FRONTAL[i]) > FRONTAL_TURN) {
        return false;
      }
    }
    for (float error : cornerErrors(pose)) {
      if (error > FRONTAL_CORNER_PIXELS) {
        return false;
      }
    }
    return true;
  }

  @Test
  void aPosterIsPosedInTheFrame() throws Exception {
    tracker.setPortraitOrientation(false);
    assertArrayEquals(new float[] {0.16f, 0.12f}, tracker.getTargetSize("poster"), 1e-6f);
    assertArrayEquals(new float[16], tracker.getModelViewMatrix("poster"));
    showUntil(poster.frame(), "poster");

    float[] pose = tracker.getModelViewMatrix("poster");
    assertPosedWithin(FIRST_POSE_CORNER_PIXELS, pose);
    for (int frame = 0; frame < FRAMES_TO_SETTLE && !isFrontal(pose); frame++) {
      showUntil(poster.frame(), "poster");
      pose = tracker.getModelViewMatrix("poster");
      assertPosedWithin(FIRST_POSE_CORNER_PIXELS, pose);
    }
    assertArrayEquals(FRONTAL, turnOf(pose), FRONTAL_TURN);
    assertPosedWithin(FRONTAL_CORNER_PIXELS, pose);
    showUntil(other.frame());
  }

  @Test
  void posesAreTurnedForPortraitByDefault() throws Exception {
    showUntil(poster.frame(), "poster");
    float[] pose = tracker.getModelViewMatrix("poster");
    assertArrayEquals(new float[] {-1, 1}, new float[] {pose[1], pose[4]}, 0.02f);
  }

  /**
   * At a rotation of the screen the poster stays posed, and never in the convention that is no
   * longer set: neither in the frame just given nor in the delayed one that an app shows.
   */
  @Test
  void aSwitchOfOrientationPosesOnlyInTheNewOne() throws Exception {
    boolean portrait = false;
    tracker.setPortraitOrientation(portrait);
    showUntil(poster.frame(), "poster");
    for (int turn = 0; turn < 4; turn++) {
      portrait = !portrait;
      tracker.setPortraitOrientation(portrait);
      int posed = 0;
      int shown = 0;
      for (; shown < FRAMES_TO_WAIT && posed < FRAMES_POSED_AFTER_SWITCH; shown++) {
        tracker.addFrame(now += 33_333, poster.frame(), WIDTH, HEIGHT);
        Thread.sleep(5);
        for (long asked : new long[] {now, tracker.computeCameraDelayTimestamp(now)}) {
          if (List.of(tracker.getDetectedKeys(asked)).contains("poster")) {
            posed++;
            assertPosedWithin(
                FIRST_POSE_CORNER_PIXELS, tracker.getModelViewMatrix("poster"), portrait);
          }
        }
      }
      assertTrue(posed >= FRAMES_POSED_AFTER_SWITCH, "posed " + posed + " times in " + shown);
    }
  }

  /**
   * An app keeps its tracker for the next session, which has a camera manager of its own: the
   * delay goes on as before from the first frame of the new session, and never reaches back before
   * the clock's start.
   */
  @Test
  void aTrackerKeptForTheNextCameraManagerKeepsItsDelay() throws Exception {
    tracker.setPortraitOrientation(false);
    long last = 0;
    for (int session = 0; session < 2; session++) {
      try (CameraRenderManager camera = new CameraRenderManager()) {
        for (int frame = 0; frame < FRAMES_PER_SESSION; frame++) {
          Thread.sleep(5);
          last = camera.currentTimestamp();
          tracker.addFrame(last, poster.frame(), WIDTH, HEIGHT);
          long delayed = tracker.computeCameraDelayTimestamp(last);
          String where = "frame " + frame + " of session " + session + " at " + last;
          if (last <= MINIMUM_DELAY) {
            assertEquals(0, delayed, where);
          } else {
            long delay = last - delayed;
            assertTrue(MINIMUM_DELAY <= delay && delay <= LONGEST_NORMAL_DELAY,
                where + ": a delay of " + delay + " us");
          }
        }
      }
    }
    assertTrue(Arrays.asList(tracker.getDetectedKeys(last)).contains("poster"));
  }

  @Test
  void linkedTargetsAreReportedWithTheSeenOne() throws Exception {
    tracker.addTargetLink(
        "poster", "beside", new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.2f, 0, 0, 1});
    showUntil(poster.frame(), "poster", "beside");
    float[] expected = tracker.getModelViewMatrix("poster");
    for (int row = 0; row < 3; row++) {
      expected[12 + row] += 0.2f * expected[row];
    }
    assertArrayEquals(expected, tracker.getModelViewMatrix("beside"), 1e-6f);

    tracker.removeTargetLinks("beside");
    showUntil(poster.frame(), "poster");
  }

  /**
   * In landscape a code's pose is still in portrait, and a picture linked from it is posed as the
   * integration guide turns a code's pose into the pictures' convention.
   */
  @Test
  void aPictureLinkedFromACodeIsPosedInThePicturesConvention() throws Exception {
    final float[] quarterTurn = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    tracker.setPortraitOrientation(false);
    tracker.setQRTrackingActive(true);
    tracker.addTargetLink(
        HELLO, "label", new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    showUntil(GreyFrames.withCode(GreyFrames.white(), "hello", 400, 40), HELLO, "label");
    float[] code = tracker.getModelViewMatrix(HELLO);
    float[] expected = new float[16];
    for (int column = 0; column < 4; column++) {
      for (int row = 0; row < 4; row++) {
        for (int k = 0; k < 4; k++) {
          expected[4 * column + row] += quarterTurn[4 * k + row] * code[4 * column + k];
        }
      }
    }
    assertArrayEquals(expected, tracker.getModelViewMatrix("label"), 1e-6f);
  }

  @Test
  void inactiveAndRemovedTargetsAreNotReported() throws Exception {
    tracker.addTargetFromFile(other.targetFile(), "other");
    showUntil(poster.frame(), "poster");
    tracker.setTargetsActive(new String[] {"other", "poster"}, false);
    assertFalse(tracker.isTargetActive("poster"));
    showUntil(poster.frame());

    tracker.setTargetActive("other", true);
    showUntil(other.frame(), "other");
    tracker.removeTarget("other");
    showUntil(other.frame());
    assertTrue(tracker.hasTarget("poster"));
    tracker.removeAllTargets();
    assertFalse(tracker.hasTarget("poster"));
  }

  @Test
  void theLowPowerProfileStillTracks() throws Exception {
    tracker.setGoogleGlassPerformanceProfile();
    tracker.setImageSmoothing(true);
    tracker.setCameraDelayBoundaries(70, 70);
    showUntil(poster.frame(), "poster");
    assertEquals(930_000, tracker.computeCameraDelayTimestamp(1_000_000));
  }

  @Test
  void codesAreTrackedUnderTheIdOfTheirText() throws Exception {
    tracker.setQRTrackingActive(true);
    assertTrue(tracker.isQRTrackingActive());
    assertEquals(HELLO, QRCodeController.generateQRCodeId("hello"));
    showUntil(GreyFrames.withCode(GreyFrames.white(), "hello", 236, 156), HELLO);
    assertEquals(-4.358f, tracker.getModelViewMatrix(HELLO)[14], 0.02f);
    assertArrayEquals(new float[] {1, 1}, tracker.getTargetSize(HELLO));
    assertTrue(tracker.isQRCode(HELLO));
    assertFalse(tracker.isQRCode(" " + HELLO));

    String text = "a\0\u00e9\ud83d\ude00";
    String id = QRCodeController.generateQRCodeId(text);
    showUntil(GreyFrames.withCode(GreyFrames.white(), "unicode", 236, 156), id);
    assertEquals(text, tracker.getQRCodeData(id));
    assertEquals("hello", tracker.getQRCodeData(HELLO));
    tracker.setQRTrackingActive(false);
    assertNull(tracker.getQRCodeData(HELLO));
  }

  @Test
  void failuresAreLoggedAndTrackingGoesOn() throws Exception {
    NativeLogLevel.set(NativeLogLevel.ERROR);
    SystemLog.take();
    tracker.addTargetFromFile("/no/file", "none");
    tracker.addTargetFromFile("/dev/zero", "endless");
    tracker.removeTarget("none");
    assertEquals("E/Ostrium: Failed to load target from file: /no/file\n"
            + "E/Ostrium: loadFingerprintFile(): /dev/zero is longer than 33554432 bytes, which no"
            + " fingerprint needs\n"
            + "E/Ostrium: Failed to load target from file: /dev/zero\n"
            + "E/Ostrium: Failed to remove target \n",
        SystemLog.take());
    tracker.addFrame(3, poster.frame(), 0, HEIGHT);
    tracker.addFrame(3, null, WIDTH, 0);
    assertEquals("", SystemLog.take(), "a side of 0 is dropped without a message");
    tracker.addFrame(3, poster.frame(), -WIDTH, HEIGHT);
    assertTrue(SystemLog.take().contains("illegal image size -640 x 480"));
    NativeLogLevel.set(NativeLogLevel.OFF);
    assertFalse(tracker.hasTarget("endless"));

    for (int i = 0; i < 3; i++) {
      tracker.addFrame(0, poster.frame(), WIDTH, HEIGHT);
      tracker.addFrame(1, poster.frame(), WIDTH, HEIGHT);
      tracker.addFrame(2, new byte[WIDTH * HEIGHT - 1], WIDTH, HEIGHT);
      tracker.addFrame(2, poster.frame(), -WIDTH, -HEIGHT);
      tracker.addFrame(2, poster.frame(), 1 << 16, 1 << 16);
    }
    tracker.addTargetLink("poster", "short", new float[15]);
    showUntil(poster.frame(), "poster");
  }
}
