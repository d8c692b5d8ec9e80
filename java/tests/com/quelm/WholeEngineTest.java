package com.quelm;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.camera.YUVTextureHolder;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.scenegraph.DetachmentResult;
import com.quelm.core.scenegraph.SceneGraphUtils;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.core.scenegraph.modifiers.PickableModifier;
import com.quelm.host.GLSurface;
import com.quelm.player.rendering.RenderableManager;
import com.quelm.player.scenegraph.JNINode;
import com.quelm.tracking.GreyFrames;
import java.lang.management.ManagementFactory;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.Semaphore;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.Collectors;
import javax.management.ObjectName;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The camera, the renderer and the user interface at work at once, for the sanitizers to watch.
 * With -Dquelm.frames=10000 it is a soak test, and prints how memory and JNI references fare.
 */
class WholeEngineTest {
  private static final int FRAMES = Integer.getInteger("quelm.frames", 120);
  private static final int FRAMES_A_SURFACE = 40;
  private static final int FRAMES_A_REPORT = 1000;
  /**
   * How long the renderer may wait for the poster to be tracked: a minute, against the 0.22 s (31
   * frames) that it took in release and 0.31 s (33) under ASan. Only a tracker that stopped
   * detecting runs out of it.
   */
  private static final Duration PATIENCE_TO_TRACK = Duration.ofSeconds(60);
  /** How long the renderer may wait for a camera frame, which comes every 5 ms or so. */
  private static final Duration PATIENCE_FOR_A_FRAME = Duration.ofSeconds(60);
  private static final float[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  private final AtomicBoolean done = new AtomicBoolean();
  private final EveryPeer engine = new EveryPeer();
  private final ConstantDriver pose = new ConstantDriver();
  private final Semaphore cameraFrames = new Semaphore(0);
  private GreyFrames.Poster poster;
  private String model;

  @Test
  void threeThreadsShareTheEngine(@TempDir Path folder) throws Exception {
    poster = GreyFrames.Poster.of("astronaut.jpg", folder);
    model = folder.resolve("cube.q3d").toString();
    TestFiles.run("make-model", "cube", model, "--texture", folder + "/astronaut.jpg.png");
    engine.tracker.setCameraMatrix(GreyFrames.WIDTH, GreyFrames.HEIGHT, 1.22f);
    engine.tracker.addTargetFromFile(poster.targetFile(), "poster");

    ExecutorService threads = Executors.newCachedThreadPool();
    try (GLSurface cameraSurface = new GLSurface(1, 1)) {
      Future<?> camera = threads.submit(() -> runCamera(cameraSurface));
      Future<?> userInterface = threads.submit(this::runUserInterface);
      try {
        runRenderer(cameraSurface);
      } finally {
        done.set(true);
      }
      camera.get();
      userInterface.get();
    }
    threads.shutdown();
    pose.close();
    engine.close();
  }

  private Void runCamera(GLSurface surface) throws Exception {
    int bytes = poster.frame().length * 3 / 2;
    byte[] picture = Arrays.copyOf(poster.frame(), bytes);
    byte[] code = Arrays.copyOf(GreyFrames.withCode(GreyFrames.white(), "hello", 200, 200), bytes);
    surface.makeCurrent();
    engine.camera.initialize(true, GreyFrames.WIDTH, GreyFrames.HEIGHT);
    try (YUVTextureHolder preview = new YUVTextureHolder(GreyFrames.WIDTH, GreyFrames.HEIGHT)) {
      for (int frame = 0; !done.get(); frame++) {
        byte[] nv21 = frame % 100 < 20 ? code : picture;
        long timestamp = engine.camera.currentTimestamp();
        preview.setupYUVFrame(nv21);
        engine.camera.processFrame(timestamp, IDENTITY);
        engine.tracker.addFrame(timestamp, nv21, GreyFrames.WIDTH, GreyFrames.HEIGHT);
        cameraFrames.release();
        Thread.sleep(5);
      }
    }
    engine.camera.cleanup();
    assertEquals(0, GLSurface.takeError());
    GLSurface.releaseCurrent();
    return null;
  }

  /**
   * Goes on until the poster has been tracked, however slow the machine is, and fails if it has not
   * been within PATIENCE_TO_TRACK.
   */
  private void runRenderer(GLSurface cameraSurface) throws Exception {
    long deadline = System.nanoTime() + PATIENCE_TO_TRACK.toNanos();
    int tracked = 0;
    int frame = 0;
    while (frame < FRAMES || tracked == 0 && System.nanoTime() < deadline) {
      try (GLSurface surface = new GLSurface(64, 48, cameraSurface)) {
        surface.makeCurrent();
        engine.renderer.onSurfaceCreated();
        engine.renderer.onSurfaceChanged(surface.width, surface.height);
        do {
          tracked += drawFrame() ? 1 : 0;
        } while (++frame % FRAMES_A_SURFACE != 0);
        engine.renderer.onSurfaceDestroyed();
        assertEquals(0, GLSurface.takeError());
      }
      if (frame % FRAMES_A_REPORT == 0) {
        System.out.println(frame + " frames, " + tracked + " tracked, " + footprint());
      }
    }
    assertTrue(tracked > 0,
        "the poster was not tracked in " + PATIENCE_TO_TRACK.toSeconds() + " s, " + frame
            + " frames");
  }

  private boolean drawFrame() throws InterruptedException {
    // A camera thread that has failed delivers none.
    assertTrue(cameraFrames.tryAcquire(PATIENCE_FOR_A_FRAME.toMillis(), TimeUnit.MILLISECONDS),
        "no camera frame in " + PATIENCE_FOR_A_FRAME.toSeconds() + " s");
    cameraFrames.drainPermits();
    long now = engine.camera.currentTimestamp();
    engine.renderer.selectCameraFrame(engine.tracker.computeCameraDelayTimestamp(now));
    boolean tracked = List.of(engine.tracker.getDetectedKeys(now)).contains("poster");
    pose.setTransform(engine.tracker.getModelViewMatrix("poster"));
    engine.renderer.onDrawFrame(now);
    return tracked;
  }

  private Void runUserInterface() throws InterruptedException {
    for (int round = 0; !done.get(); round++) {
      engine.tracker.addTargetFromFile(poster.targetFile(), "twin");
      engine.tracker.addTargetLink("poster", "twin", IDENTITY);
      engine.tracker.setTargetActive("twin", false);
      engine.tracker.setQRTrackingActive(round % 4 != 0);
      engine.renderer.setCameraBrightness(round % 2, 1000, 0);
      engine.renderer.setProcessingCamera(round % 3 == 0, round % 2 == 0);
      showBriefly(round % 2 == 0);
      engine.tracker.removeTargetLinks("twin");
      engine.tracker.removeTarget("twin");
    }
    return null;
  }

  private void showBriefly(boolean detach) throws InterruptedException {
    try (JNINode anchor = new JNINode(); JNINode node = new JNINode();
         AbstractRenderable cube = RenderableManager.createModelRenderable(model, engine.shaders);
         PickableModifier pickable = new PickableModifier()) {
      anchor.setDrivers(pose);
      node.setRenderable(cube);
      node.setModifiers(pickable);
      engine.graph.addNode(anchor, node);
      engine.graph.addNode(engine.world, anchor);
      Thread.sleep(10);
      engine.renderer.pick(0, 0, 1);
      if (detach) {
        detach(anchor);
      }
      anchor.removeFromParent();
    }
  }

  private void detach(JNINode anchor) throws InterruptedException {
    try (JNINode detachNode = engine.renderer.getDetachNode();
         JNINode eye = engine.renderer.getCameraNode();
         DetachmentResult result = SceneGraphUtils.detachWithBestFacingCameraHelper(engine.renderer,
             detachNode, new JNINode[] {anchor}, new float[][] {IDENTITY}, eye, 20_000, 0)) {
      Thread.sleep(10);
      SceneGraphUtils.clearDetachNode(engine.renderer);
    }
  }

  private static String footprint() throws Exception {
    Object threads = ManagementFactory.getPlatformMBeanServer().invoke(
        new ObjectName("com.sun.management:type=DiagnosticCommand"), "threadPrint",
        new Object[] {new String[0]}, new String[] {String[].class.getName()});
    return (threads + Files.readString(Path.of("/proc/self/status")))
        .lines()
        .filter(line -> line.startsWith("JNI global") || line.startsWith("VmRSS"))
        .collect(Collectors.joining(", "));
  }
}
