package com.quelm.demo;

import com.quelm.host.GLSurface;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Puts an app through what a phone does to it: pauses with and without the GL contexts, losses on
 * each thread, rotations, surfaces made again, the camera started again on a new thread, and new
 * sessions closed in every order that the guide allows, with the tracker kept.
 *
 * <p>The render thread draws once the camera has delivered each frame, not meanwhile: the software
 * GL driver here can crash when two threads draw in contexts that share objects at the same time.
 */
final class SoakPhone implements AutoCloseable {
  static final int FRAMES_A_CYCLE = 40;
  private static final long FRAME_NANOS = 33_333_333;
  /** More than the delay line's 300 ms at most. */
  private static final int SHOTS_KEPT = 30;
  /** The view's surface fits either orientation, so that a rotation keeps its context. */
  private static final int SURFACE_SIDE = 640;
  /** The delay line's lag was 50 to 101 ms here; 300 ms is its maximum, where it sticks. */
  private static final long NORMAL_DELAY_MICROS = 150_000;
  /**
   * Frames with a camera frame but without the pose, after the picture was first found in a cycle:
   * the tracker misses now and then one on this footage.
   */
  private static final int MISSES_TOLERATED = 6;

  /** How often something went wrong in a cycle, and the first time it did. */
  private static final class Fault {
    final String first;
    int frames;

    Fault(String first) {
      this.first = first;
    }
  }

  /** One of the phone's doings, which ends with the app drawing again. */
  interface Event {
    void happen() throws Exception;
  }

  private final SoakApp app;
  private final Map<Screen, Footage> footage;
  private final SoakChecks checks;
  /** The camera frames of the last second or so, by timestamp. */
  private final Map<Long, SoakChecks.Shot> shots = new ConcurrentHashMap<>();
  private final ArrayDeque<Long> shotTimestamps = new ArrayDeque<>();
  private final ExecutorService renderThread = Executors.newSingleThreadExecutor();
  private final ExecutorService otherThread = Executors.newSingleThreadExecutor();
  private final List<String> eventNames = new ArrayList<>();
  private final List<Event> events = new ArrayList<>();
  private final Map<String, Fault> faults = new LinkedHashMap<>();
  private final SoakFigures figures = new SoakFigures();
  private ExecutorService cameraThread = Executors.newSingleThreadExecutor();
  private GLSurface view;
  private GLSurface cameraSurface;
  private final List<Footprint> paused = new ArrayList<>();
  private int frame;

  SoakPhone(SoakApp app, Map<Screen, Footage> footage, SoakChecks checks) {
    this.app = app;
    this.footage = footage;
    this.checks = checks;
    // The group of the view's context lives from the first pause to the second, and dies after.
    event("pause keeping the contexts", () -> pause(false));
    event("rotation", this::rotate);
    event("surface made again", () -> onRender(app::onSurfaceCreated));
    event("camera on a new thread", this::moveCamera);
    event("session closed after onSurfaceDestroyed and cleanup, each on its thread",
        () -> newSession(this::closeOnTheirThreads));
    event("session whose manager was closed first", () -> newSession(this::closeManagerFirst));
    event("session closed on another thread", () -> newSession(this::closeElsewhere));
    event("session whose renderer was closed on another thread",
        () -> newSession(this::closeRendererElsewhere));
    event("camera context lost", this::loseCamera);
    event("rotation back", this::rotate);
    event("pause keeping the contexts again", () -> pause(false));
    event("pause losing the contexts", () -> pause(true));
    event("view context lost", this::loseView);
  }

  /** Sets the app up as at its start. */
  void start() throws Exception {
    view = onRender(() -> {
      GLSurface surface = new GLSurface(SURFACE_SIDE, SURFACE_SIDE);
      surface.makeCurrent();
      return surface;
    });
    openCamera();
    onRender(app::onSurfaceCreated);
  }

  SoakFigures figures() {
    return figures;
  }

  /** One round of cycles: each event once, in this order. */
  int events() {
    return events.size();
  }

  String eventName(int event) {
    return eventNames.get(event);
  }

  private void event(String name, Event event) {
    eventNames.add(name);
    events.add(event);
  }

  /** Lets the event happen, then draws a cycle's frames and returns what was wrong in them. */
  List<String> cycle(int index) throws Exception {
    String event = eventNames.get(index);
    faults.clear();
    events.get(index).happen();
    int seen = 0;
    int missed = 0;
    int framesToFind = 0;
    int[] pixels = null;
    Screen screen = app.screen();
    for (int i = 0; i < FRAMES_A_CYCLE; i++) {
      long due = System.nanoTime() + FRAME_NANOS;
      deliverCameraFrame();
      SoakApp.Sight sight = onRender(app::onDrawFrame);
      pixels = onRender(this::readScreen);
      SoakChecks.Shot shot = shots.get(sight.shown());
      if (shot != null) {
        if (sight.pose() != null) {
          seen++;
          figures.addPoseError(event, checks.poseError(shot, sight.pose()));
          note("pose", checks.poseFault(shot, sight.pose()));
          note("model", checks.modelFault(screen, sight.pose(), pixels));
        } else if (seen > 0) {
          missed++;
        } else {
          framesToFind++;
        }
        note("picture", checks.pictureFault(shot, pixels));
        if (i >= FRAMES_A_CYCLE / 2) {
          figures.addDelay(event, (app.currentTimestamp() - sight.shown()) / 1000);
          note("delay", delayFault(sight.shown()));
        }
      }
      TimeUnit.NANOSECONDS.sleep(due - System.nanoTime());
    }
    figures.addFramesToFind(event, seen == 0 ? -1 : framesToFind);
    note("squares", checks.squaresFault(screen, pixels));
    if (seen == 0) {
      note("found", "the picture was never found");
    } else if (missed > MISSES_TOLERATED) {
      note("found", missed + " frames lacked the picture once it was found");
    }
    List<String> found = new ArrayList<>();
    faults.values().forEach(fault
        -> found.add(fault.frames == 1
                ? fault.first
                : String.format("in %d frames, first: %s", fault.frames, fault.first)));
    return found;
  }

  /**
   * Taken in each pause that kept the contexts since the last call, where the engine has let go of
   * all that it made in them: what lives there then is the app's, or left behind.
   */
  List<Footprint> takePausedFootprints() {
    List<Footprint> taken = List.copyOf(paused);
    paused.clear();
    return taken;
  }

  private String delayFault(long shown) {
    long delay = app.currentTimestamp() - shown;
    return delay <= NORMAL_DELAY_MICROS
        ? null
        : String.format("the camera picture is %d ms late", delay / 1000);
  }

  private void note(String kind, String fault) {
    if (fault != null) {
      faults.computeIfAbsent(kind, unused -> new Fault(fault)).frames++;
    }
  }

  // The phone's doings.

  /** The view's onPause: the app queues onSurfaceDestroyed before it. */
  private void pause(boolean losingContexts) throws Exception {
    onRender(app::onPause);
    onCamera(app::onCameraClosed);
    if (!losingContexts) {
      paused.add(onRender(Footprint::take));
    }
    if (losingContexts) {
      replaceView();
      replaceCameraContext();
    }
    onCamera(app::onCameraOpened);
    onRender(app::onSurfaceCreated);
    onRender(app::onCameraRestarted);
  }

  private void rotate() throws Exception {
    Screen turned = app.screen().isPortrait() ? HandheldCamera.LANDSCAPE : HandheldCamera.PORTRAIT;
    onRender(() -> app.onSurfaceChanged(turned));
  }

  /**
   * In GLSurfaceView's order: the lost context released and destroyed, then the new one made. The
   * camera's context shared with the lost one, so the app makes it anew too.
   */
  private void loseView() throws Exception {
    replaceView();
    onRender(app::onSurfaceCreatedAfterLoss);
    replaceCameraContext();
    onCamera(app::onCameraContextLost);
    onRender(app::onCameraRestarted);
  }

  private void loseCamera() throws Exception {
    replaceCameraContext();
    onCamera(app::onCameraContextLost);
    onRender(app::onCameraRestarted);
  }

  private void moveCamera() throws Exception {
    onCamera(app::onCameraClosed);
    onCamera(GLSurface::releaseCurrent);
    cameraThread.shutdown();
    cameraThread = Executors.newSingleThreadExecutor();
    onCamera(cameraSurface::makeCurrent);
    onCamera(app::onCameraOpened);
    onRender(app::onCameraRestarted);
  }

  private void newSession(Event closing) throws Exception {
    closing.happen();
    app.openSession();
    onCamera(app::onCameraOpened);
    onRender(app::onSurfaceCreated);
  }

  private void closeOnTheirThreads() throws Exception {
    onRender(app::onPause);
    onRender(app::closeRenderer);
    onCamera(app::onCameraClosed);
    onCamera(app::closeCamera);
  }

  /** The renderer keeps its manager until it is closed itself. */
  private void closeManagerFirst() throws Exception {
    onCamera(app::closePreview);
    onCamera(app::closeCamera);
    onRender(app::closeRenderer);
  }

  private void closeElsewhere() throws Exception {
    onCamera(app::closePreview);
    onOther(app::closeSession);
  }

  private void closeRendererElsewhere() throws Exception {
    onOther(app::closeRenderer);
    onCamera(app::onCameraClosed);
    onCamera(app::closeCamera);
  }

  private void openCamera() throws Exception {
    cameraSurface = onCamera(() -> {
      GLSurface surface = new GLSurface(1, 1, view);
      surface.makeCurrent();
      return surface;
    });
    onCamera(app::onCameraOpened);
  }

  private void replaceView() throws Exception {
    view = onRender(() -> {
      GLSurface.releaseCurrent();
      view.close();
      GLSurface surface = new GLSurface(SURFACE_SIDE, SURFACE_SIDE);
      surface.makeCurrent();
      return surface;
    });
  }

  private void replaceCameraContext() throws Exception {
    cameraSurface = onCamera(() -> {
      GLSurface.releaseCurrent();
      cameraSurface.close();
      GLSurface surface = new GLSurface(1, 1, view);
      surface.makeCurrent();
      return surface;
    });
  }

  private void deliverCameraFrame() throws Exception {
    Screen screen = app.screen();
    int index = frame++ % HandheldCamera.FRAMES;
    byte[] nv21 = footage.get(screen).frames().get(index);
    long timestamp = onCamera(() -> app.onCameraFrame(nv21));
    shots.put(timestamp, new SoakChecks.Shot(screen, index, nv21));
    shotTimestamps.add(timestamp);
    if (shotTimestamps.size() > SHOTS_KEPT) {
      shots.remove(shotTimestamps.remove());
    }
  }

  /** The screen's part of the surface, which the viewport puts at the bottom left. */
  private int[] readScreen() {
    Screen screen = app.screen();
    int[] all = view.readPixels();
    int[] pixels = new int[screen.width() * screen.height()];
    for (int y = 0; y < screen.height(); y++) {
      System.arraycopy(all, (SURFACE_SIDE - screen.height() + y) * SURFACE_SIDE, pixels,
          y * screen.width(), screen.width());
    }
    return pixels;
  }

  private <T> T onRender(Callable<T> work) throws Exception {
    return on(renderThread, work);
  }

  private void onRender(Runnable work) throws Exception {
    on(renderThread, work);
  }

  private <T> T onCamera(Callable<T> work) throws Exception {
    return on(cameraThread, work);
  }

  private void onCamera(Runnable work) throws Exception {
    on(cameraThread, work);
  }

  private void onOther(Runnable work) throws Exception {
    on(otherThread, work);
  }

  private static <T> T on(ExecutorService thread, Callable<T> work) throws Exception {
    try {
      return thread.submit(work).get();
    } catch (ExecutionException failure) {
      throw failure.getCause() instanceof Exception cause ? cause : failure;
    }
  }

  private static void on(ExecutorService thread, Runnable work) throws Exception {
    on(thread, () -> {
      work.run();
      return null;
    });
  }

  @Override
  public void close() throws Exception {
    onRender(app::onPause);
    onCamera(app::onCameraClosed);
    onCamera(() -> {
      GLSurface.releaseCurrent();
      cameraSurface.close();
    });
    onRender(() -> app.close());
    onRender(() -> {
      GLSurface.releaseCurrent();
      view.close();
    });
    cameraThread.shutdown();
    renderThread.shutdown();
    otherThread.shutdown();
  }
}
