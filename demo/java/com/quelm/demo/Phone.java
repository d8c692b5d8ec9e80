package com.quelm.demo;

import com.quelm.host.GLSurface;
import java.io.IOException;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/** Does a phone's share of the work: it owns the two GL contexts and their threads. */
final class Phone {
  private static final long FRAME_NANOS = 33_333_333;
  private static final int FRAMES_A_DOT = 4;

  /** What has been drawn so far. */
  static final class Tally {
    int frames;
    int framesWithPicture;
    int framesWithCode;
    String codeText;
    long drawNanos;
  }

  private final Viewer viewer;
  private final Recording recording;
  private final Tally tally = new Tally();

  Phone(Viewer viewer, Recording recording) {
    this.viewer = viewer;
    this.recording = recording;
  }

  /**
   * The calling thread is the render thread. It draws once the camera has delivered each frame, not
   * meanwhile: the software GL driver here can crash when two threads draw in contexts that share
   * objects at the same time.
   */
  Tally play(Footage footage) throws IOException, InterruptedException, ExecutionException {
    Screen screen = footage.screen();
    ExecutorService cameraThread = Executors.newSingleThreadExecutor();
    try (GLSurface display = new GLSurface(screen.width(), screen.height());
         GLSurface cameraSurface = new GLSurface(1, 1, display)) {
      cameraThread.submit(cameraSurface::makeCurrent).get();
      cameraThread.submit(viewer::onCameraOpened).get();
      // As GLSurfaceView calls the app in a new context: the first frame comes before any camera
      // frame.
      display.makeCurrent();
      viewer.onSurfaceCreated();
      viewer.onSurfaceChanged();
      draw(screen, display);

      for (byte[] frame : footage.frames()) {
        long due = System.nanoTime() + FRAME_NANOS;
        cameraThread.submit(() -> viewer.onCameraFrame(frame)).get();
        draw(screen, display);
        display.swapBuffers();
        TimeUnit.NANOSECONDS.sleep(due - System.nanoTime());
      }

      // The app's onPause queues it on the GL thread.
      viewer.onSurfaceDestroyed();
      cameraThread.submit(viewer::onCameraClosed).get();
      cameraThread.submit(GLSurface::releaseCurrent).get();
    } finally {
      cameraThread.shutdown();
    }
    return tally;
  }

  private void draw(Screen screen, GLSurface display) throws IOException {
    long start = System.nanoTime();
    Viewer.Sight sight = viewer.onDrawFrame();
    if (sight == null) {
      return;
    }
    int[] pixels = display.readPixels();
    tally.drawNanos += System.nanoTime() - start;
    tally.framesWithPicture += sight.picture() ? 1 : 0;
    if (sight.codeText() != null) {
      tally.framesWithCode++;
      tally.codeText = sight.codeText();
    }
    if (tally.frames++ % FRAMES_A_DOT == 0) {
      System.out.print('.');
    }
    recording.add(screen, pixels);
  }
}
