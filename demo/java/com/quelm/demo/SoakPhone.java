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
import java.util.concurrent.TimeoutException;
import java.util.stream.IntStream;

/**
 * Puts an app through what a phone does to it: pauses with and without the GL contexts, losses on
 * each thread, rotations, surfaces made again, the camera started again on a new thread, and new
 * sessions closed in every order that the guide allows, with the tracker kept. Its view calls the
 * app as GLSurfaceView does: onSurfaceCreated only in a new context, onSurfaceChanged after every
 * new surface, and the events that the app queues in their place.
 *
 * <p>The render thread draws once the camera has delivered each frame, not meanwhile: the software
 * GL driver here can crash when two threads draw in contexts that share objects at the same time.
 */
final class SoakPhone implements AutoCloseable {
  static final int FRAMES_A_CYCLE = 40;
  /** Far beyond what the slowest call here took under ASan on a busy machine. */
  private static final long THREAD_WAIT_SECONDS = 60;
  private static final long FRAME_NANOS = 33_333_333;
  /** More than the delay line's 300 ms at most. */
  private static final int SHOTS_KEPT = 30;
  /** The view's surface fits either orientation, so that a rotation keeps its context. */
  private static final int SURFACE_SIDE = 640;
  /**
   * Frames with a camera frame but without the pose, after the picture was first found in a cycle:
   * the tracker misses now and then one on this footage.
   */
  private static final int MISSES_TOLERATED = 6;
  /** A phone is turned in about two thirds of a second, and the orientation switched after. */
  private static final int TURN_FRAMES = 20;
  /**
   * Grey levels, on average, between a frame filmed rolled by a quarter turn and the other
   * orientation's: their noise differs, by 1.25 on average.
   */
  private static final double TURNED_FRAME_TOLERANCE = 3;
  /**
   * After the switch at the end of a turn, frames that go without the picture beyond the delay
   * line's: the one being tracked at the switch.
   */
  private static final int ROTATION_MISSES_TOLERATED = 1;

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
  /** By the screen turned from and the frame of the loop: the camera frames of a turn. */
  private final Map<Screen, Map<Integer, List<byte[]>>> turns;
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
  private final TrackerPace pace = new TrackerPace();
  /** Whether a thread hung, which leaves the app to the process's end. */
  private boolean hung;
  private ExecutorService cameraThread = Executors.newSingleThreadExecutor();
  private GLSurface view;
  private GLSurface cameraSurface;
  private final List<Footprint> paused = new ArrayList<>();
  private int frame;
  /** Counted from 0 at each round's first cycle. */
  private int round = -1;
  /** Whether the event of the cycle switched the screen's orientation. */
  private boolean rotated;
  /** Of the last frame drawn. */
  private int[] pixels;

  SoakPhone(SoakApp app, Map<Screen, Footage> footage, HandheldCamera filming, SoakChecks checks) {
    this.app = app;
    this.footage = footage;
    this.checks = checks;
    turns = filmTurns(filming, footage);
    // The group of the view's context lives from the first pause to the second, and dies after.
    event("pause keeping the contexts", () -> pause(false));
    event("rotation", () -> rotate("rotation"));
    event("surface made again", this::newSurface);
    event("camera on a new thread", this::moveCamera);
    event("session closed after onSurfaceDestroyed and cleanup, each on its thread",
        () -> newSession(this::closeOnTheirThreads));
    event("session whose manager was closed first", () -> newSession(this::closeManagerFirst));
    event("session closed on another thread", () -> newSession(this::closeElsewhere));
    event("session whose renderer was closed on another thread",
        () -> newSession(this::closeRendererElsewhere));
    event("camera context lost", this::loseCamera);
    event("rotation back", () -> rotate("rotation back"));
    event("pause keeping the contexts again", () -> pause(false));
    event("pause losing the contexts", () -> pause(true));
    // So that what grows in a context for less than a round, and goes with it, shows too.
    event("view context lost", () -> {
      if (keepsTheViewsContextToTheNextRound()) {
        pause(false);
      } else {
        loseView();
      }
    });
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
    onRender(app::onSurfaceChanged);
  }

  SoakFigures figures() {
    return figures;
  }

  /** One round of cycles: each event once, in this order. */
  int events() {
    return events.size();
  }

  String eventName(int event) {
    return event == events.size() - 1 && keepsTheViewsContextToTheNextRound()
        ? "pause keeping the contexts to the next round"
        : eventNames.get(event);
  }

  /** Every other round ends with a pause that keeps the view's context. */
  private boolean keepsTheViewsContextToTheNextRound() {
    return round % 2 == 1;
  }

  private void event(String name, Event event) {
    eventNames.add(name);
    events.add(event);
  }

  /** Lets the event happen, then draws a cycle's frames and returns what was wrong in them. */
  List<String> cycle(int index) throws Exception {
    if (index == 0) {
      round++;
    }
    String event = eventName(index);
    faults.clear();
    rotated = false;
    events.get(index).happen();
    pace.breakOff();
    int seen = 0;
    int missed = 0;
    int framesToFind = 0;
    // Before the first pose, with a camera frame to show or without.
    int framesWithoutPicture = 0;
    long firstLag = -1;
    for (int i = 0; i < FRAMES_A_CYCLE; i++) {
      Drawn drawn = drawFrame(event, nextShot(), i >= FRAMES_A_CYCLE / 2);
      if (seen == 0 && drawn.pose() == null) {
        framesWithoutPicture++;
      }
      if (drawn.shot() == null) {
        continue;
      }
      if (firstLag < 0) {
        firstLag = drawn.lagMicros();
      }
      if (drawn.pose() != null) {
        seen++;
      } else if (seen > 0) {
        missed++;
      } else {
        framesToFind++;
      }
    }
    figures.addFramesToFind(event, seen == 0 ? -1 : framesToFind);
    note("squares", checks.squaresFault(app.screen(), pixels));
    if (seen == 0) {
      note("found", "the picture was never found");
    } else if (missed > MISSES_TOLERATED) {
      note("found", missed + " frames lacked the picture once it was found");
    } else if (rotated) {
      note("found", rotationFault(framesWithoutPicture, firstLag));
    }
    List<String> found = new ArrayList<>();
    faults.values().forEach(fault
        -> found.add(fault.frames == 1
                ? fault.first
                : String.format("in %d frames, first: %s", fault.frames, fault.first)));
    return found;
  }

  /**
   * A drawn frame: the camera frame shown, or null when none is, the picture's pose or null, and
   * how long before the latest camera frame the one shown was filmed.
   */
  private record Drawn(SoakChecks.Shot shot, float[] pose, long lagMicros) {}

  /** Delivers the camera frame, draws, and checks what is drawn against the camera frame shown. */
  private Drawn drawFrame(String event, SoakChecks.Shot next, boolean measuringDelay)
      throws Exception {
    long due = System.nanoTime() + FRAME_NANOS;
    long latest = deliverCameraFrame(next);
    SoakApp.Sight sight = onRender(app::onDrawFrame);
    pixels = onRender(this::readScreen);
    onRender(view::swapBuffers);
    long lag = app.currentTimestamp() - sight.shown();
    SoakChecks.Shot shot = shots.get(sight.shown());
    pace.add(sight.shown(), sight.pose());
    if (shot != null) {
      if (sight.pose() != null) {
        figures.addPoseError(event, checks.poseError(shot, sight.pose()));
        note("pose", checks.poseFault(shot, sight.pose()));
        note("model", checks.modelFault(app.screen(), sight.pose(), pixels));
      }
      note("picture", checks.pictureFault(shot, pixels));
      if (measuringDelay) {
        figures.addDelay(event, lag / 1000);
        note("delay",
            SoakChecks.delayFault(
                latest, sight.shown(), frameAfter(sight.shown(), latest), pace.intervalMicros()));
      }
    }
    TimeUnit.NANOSECONDS.sleep(due - System.nanoTime());
    return new Drawn(shot, sight.pose(), lag);
  }

  /**
   * Null when the picture is found again after a switch of the screen's orientation once the delay
   * line has let go of the frames tracked before it, which go without the picture (the engine shows
   * no camera frame for them either): as many as the frame intervals in the delay, which the first
   * camera frame shown after the switch measures.
   */
  private static String rotationFault(int framesWithoutPicture, long lagMicros) {
    long delayFrames = (lagMicros * 1000 + FRAME_NANOS - 1) / FRAME_NANOS;
    return framesWithoutPicture <= delayFrames + ROTATION_MISSES_TOLERATED
        ? null
        : String.format("%d frames lacked the picture after the switch, with a delay of %d ms",
            framesWithoutPicture, lagMicros / 1000);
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

  /** The timestamp of the camera frame delivered after the one shown; the latest for none. */
  private long frameAfter(long shown, long latest) {
    return shotTimestamps.stream()
        .filter(timestamp -> timestamp > shown)
        .findFirst()
        .orElse(latest);
  }

  private void note(String kind, String fault) {
    if (fault != null) {
      faults.computeIfAbsent(kind, unused -> new Fault(fault)).frames++;
    }
  }

  // The phone's doings.

  /**
   * The view's onPause, which the app's queued onSurfaceDestroyed comes before, and its onResume:
   * with the contexts kept, the view makes only a new surface in its context.
   */
  private void pause(boolean losingContexts) throws Exception {
    onRender(app::onPause);
    onCamera(app::onCameraClosed);
    if (!losingContexts) {
      paused.add(onRender(Footprint::take));
      replaceViewSurface();
    } else {
      replaceView();
      replaceCameraContext();
    }
    onCamera(app::onCameraOpened);
    if (losingContexts) {
      onRender(app::onSurfaceCreated);
    }
    onRender(app::onSurfaceChanged);
    onRender(app::onCameraRestarted);
  }

  /** The view's surface goes and comes again, as when the app is hidden, and its context stays. */
  private void newSurface() throws Exception {
    replaceViewSurface();
    onRender(app::onSurfaceChanged);
  }

  /**
   * The user turns the phone, holding it still otherwise, while the camera films on: the picture
   * turns in the camera frames, with the screen's orientation as it was. Only then does the
   * system switch the orientation.
   */
  private void rotate(String event) throws Exception {
    Screen from = app.screen();
    int index = frame % HandheldCamera.FRAMES;
    List<byte[]> turning = turns.get(from).get(index);
    String turnEvent = event + ", while turning";
    int seen = 0;
    int missed = 0;
    for (int step = 0; step < TURN_FRAMES; step++) {
      double roll = rollOfTurn(from, step);
      Drawn drawn =
          drawFrame(turnEvent, new SoakChecks.Shot(from, index, roll, turning.get(step)), false);
      if (drawn.shot() != null && drawn.pose() != null) {
        seen++;
      } else if (drawn.shot() != null && seen > 0) {
        missed++;
      }
    }
    figures.addFramesToFind(turnEvent, missed);
    if (missed > 0) {
      note("turn", missed + " frames lacked the picture while the phone was turning");
    }
    Screen turned = from.isPortrait() ? HandheldCamera.LANDSCAPE : HandheldCamera.PORTRAIT;
    onRender(() -> app.onRotated(turned));
    rotated = true;
  }

  /**
   * For each screen and each frame of the loop where a cycle starts: the first frame unrolled, as
   * in the footage, then frames rolled on by equal steps towards the other orientation, whose
   * footage at that frame ends the turn.
   */
  private static Map<Screen, Map<Integer, List<byte[]>>> filmTurns(
      HandheldCamera filming, Map<Screen, Footage> footage) {
    Map<Screen, Map<Integer, List<byte[]>>> turns = new ConcurrentHashMap<>();
    footage.keySet().parallelStream().forEach(from -> {
      Map<Integer, List<byte[]>> ofScreen = new ConcurrentHashMap<>();
      IntStream.iterate(0, index -> index < HandheldCamera.FRAMES, index -> index + FRAMES_A_CYCLE)
          .parallel()
          .forEach(index -> {
            List<byte[]> turning = new ArrayList<>();
            turning.add(footage.get(from).frames().get(index));
            for (int step = 1; step < TURN_FRAMES; step++) {
              turning.add(filming.filmRolled(from, index, rollOfTurn(from, step)));
            }
            ofScreen.put(index, turning);
          });
      turns.put(from, ofScreen);
    });
    checkTurnEnds(filming, footage);
    return turns;
  }

  /** The hand speeds up and slows down: the turn is no faster at its end than at its start. */
  private static double rollOfTurn(Screen from, int step) {
    return HandheldCamera.quarterTurnFrom(from) * (1 - Math.cos(Math.PI * step / TURN_FRAMES)) / 2;
  }

  /** A quarter turn from either screen must film the other's footage. */
  private static void checkTurnEnds(HandheldCamera filming, Map<Screen, Footage> footage) {
    for (Screen from : footage.keySet()) {
      Screen to = footage.keySet().stream().filter(screen -> screen != from).findFirst().get();
      byte[] rolled = filming.filmRolled(from, 0, HandheldCamera.quarterTurnFrom(from));
      byte[] expected = footage.get(to).frames().get(0);
      int pixelCount = from.width() * from.height();
      long difference = 0;
      for (int i = 0; i < pixelCount; i++) {
        difference += Math.abs((rolled[i] & 0xFF) - (expected[i] & 0xFF));
      }
      double average = (double) difference / pixelCount;
      if (average > TURNED_FRAME_TOLERANCE) {
        throw new IllegalStateException(String.format(
            "a quarter turn from %s films frames %.1f grey levels off the other orientation's",
            from.isPortrait() ? "portrait" : "landscape", average));
      }
    }
  }

  /**
   * In GLSurfaceView's order: the lost context released and destroyed, then the new one made. The
   * camera's context shared with the lost one, so the app makes it anew too.
   */
  private void loseView() throws Exception {
    replaceView();
    onRender(app::onSurfaceCreated);
    onRender(app::onSurfaceChanged);
    replaceCameraContext();
    onCamera(app::onCameraContextLost);
  }

  private void loseCamera() throws Exception {
    replaceCameraContext();
    onCamera(app::onCameraContextLost);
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
    onRender(app::onSessionOpened);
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

  /**
   * GLSurfaceView's window surface destroyed and made again in the context that it keeps: the
   * context is let go and made current again. The host's view draws in one surface for good.
   */
  private void replaceViewSurface() throws Exception {
    onRender(() -> {
      GLSurface.releaseCurrent();
      view.makeCurrent();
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

  /** The next frame of the loop, filmed in the screen of the moment. */
  private SoakChecks.Shot nextShot() {
    Screen screen = app.screen();
    int index = frame++ % HandheldCamera.FRAMES;
    return new SoakChecks.Shot(screen, index, 0, footage.get(screen).frames().get(index));
  }

  /** Returns the frame's timestamp. */
  private long deliverCameraFrame(SoakChecks.Shot shot) throws Exception {
    long timestamp = onCamera(() -> app.onCameraFrame(shot.nv21()));
    shots.put(timestamp, shot);
    shotTimestamps.add(timestamp);
    if (shotTimestamps.size() > SHOTS_KEPT) {
      shots.remove(shotTimestamps.remove());
    }
    return timestamp;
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
    return on(renderThread, "render", work);
  }

  private void onRender(Runnable work) throws Exception {
    on(renderThread, "render", work);
  }

  private <T> T onCamera(Callable<T> work) throws Exception {
    return on(cameraThread, "camera", work);
  }

  private void onCamera(Runnable work) throws Exception {
    on(cameraThread, "camera", work);
  }

  private void onOther(Runnable work) throws Exception {
    on(otherThread, "other", work);
  }

  /** Gives up on a thread that hangs, which would hold the soak, and CI, to no end. */
  private <T> T on(ExecutorService thread, String name, Callable<T> work) throws Exception {
    try {
      return thread.submit(work).get(THREAD_WAIT_SECONDS, TimeUnit.SECONDS);
    } catch (ExecutionException failure) {
      throw failure.getCause() instanceof Exception cause ? cause : failure;
    } catch (TimeoutException hang) {
      hung = true;
      throw new TimeoutException(
          String.format("the %s thread did not come back within %d s", name, THREAD_WAIT_SECONDS));
    }
  }

  private void on(ExecutorService thread, String name, Runnable work) throws Exception {
    on(thread, name, () -> {
      work.run();
      return null;
    });
  }

  @Override
  public void close() throws Exception {
    if (hung) {
      return;
    }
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
