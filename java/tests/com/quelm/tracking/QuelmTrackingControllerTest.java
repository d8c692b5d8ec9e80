package com.quelm.tracking;

import static com.quelm.tracking.GreyFrames.HEIGHT;
import static com.quelm.tracking.GreyFrames.WIDTH;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.host.SystemLog;
import com.quelm.player.vision.qrcode.QRCodeController;
import com.quelm.tracking.GreyFrames.Poster;
import com.quelm.util.NativeLogLevel;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class QuelmTrackingControllerTest {
  private static final float FOCAL_LENGTH = 732.195f;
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

  /** Tracking signals nothing, so the frame is shown until the keys are the expected ones. */
  private void showUntil(byte[] frame, String... keys) throws InterruptedException {
    do {
      tracker.addFrame(now += 33_333, frame, WIDTH, HEIGHT);
      Thread.sleep(5);
    } while (!List.of(tracker.getDetectedKeys(now)).equals(List.of(keys)));
  }

  private static float[] project(float[] m, float x, float y) {
    float depth = m[2] * x + m[6] * y + m[14];
    return new float[] {320 - FOCAL_LENGTH * (m[0] * x + m[4] * y + m[12]) / depth,
        240 + FOCAL_LENGTH * (m[1] * x + m[5] * y + m[13]) / depth};
  }

  @Test
  void aPosterIsPosedInTheFrame() throws Exception {
    tracker.setPortraitOrientation(false);
    assertArrayEquals(new float[] {0.16f, 0.12f}, tracker.getTargetSize("poster"), 1e-6f);
    assertArrayEquals(new float[16], tracker.getModelViewMatrix("poster"));
    showUntil(poster.frame(), "poster");

    float[] pose = tracker.getModelViewMatrix("poster");
    // Two opposite corners and the distance leave a turn about their diagonal open. A tilt of a
    // degree or two is within the noise of a frontal view.
    float[] turn = {
        pose[0], pose[1], pose[2], pose[4], pose[5], pose[6], pose[8], pose[9], pose[10]};
    assertArrayEquals(new float[] {1, 0, 0, 0, 1, 0, 0, 0, 1}, turn, 0.05f);
    assertEquals(-0.3661f, pose[14], 0.007f);
    assertArrayEquals(new float[] {160, 120}, project(pose, -0.08f, 0.06f), 3);
    assertArrayEquals(new float[] {480, 360}, project(pose, 0.08f, -0.06f), 3);
    showUntil(other.frame());
  }

  @Test
  void posesAreTurnedForPortraitByDefault() throws Exception {
    showUntil(poster.frame(), "poster");
    float[] pose = tracker.getModelViewMatrix("poster");
    assertArrayEquals(new float[] {-1, 1}, new float[] {pose[1], pose[4]}, 0.02f);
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
