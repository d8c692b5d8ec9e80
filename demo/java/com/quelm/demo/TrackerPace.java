package com.quelm.demo;

import java.util.ArrayDeque;
import java.util.Arrays;

/**
 * The pace at which the tracker processes frames with the picture, as the drawn frames show it from
 * outside. Each drawn frame shows the newest results up to its camera frame, so a pose unlike the
 * one before comes from a frame that the tracker processed in between, which the camera frame shown
 * then dates. The engine's delay follows that pace, which a slow or busy machine lowers.
 */
final class TrackerPace {
  /** As many as the tracker times in a run of frames with the picture tracked. */
  private static final int INTERVALS_KEPT = 59;

  private final ArrayDeque<Long> intervals = new ArrayDeque<>();
  private long intervalSum;
  /** Of the last frame drawn with the pose since the last break; 0 for none. */
  private long lastShown;
  private float[] lastPose;

  /**
   * A drawn frame: the timestamp of the camera frame shown, 0 for none, and the pose, or null
   * where the picture was not found.
   */
  void add(long shown, float[] pose) {
    if (shown == 0) {
      return;
    }
    if (pose == null) {
      breakOff();
    } else if (lastPose == null || !Arrays.equals(pose, lastPose)) {
      if (lastShown != 0 && shown > lastShown) {
        addInterval(shown - lastShown);
      }
      lastShown = shown;
      lastPose = pose;
    }
  }

  /**
   * Where the phone did something to the app: no interval spans it, as time that passes in a pause
   * is no frame interval. Those measured before count on, as the machine is the same.
   */
  void breakOff() {
    lastShown = 0;
    lastPose = null;
  }

  /** In microseconds: the mean interval; 0 before one has been measured. */
  long intervalMicros() {
    return intervals.isEmpty() ? 0 : intervalSum / intervals.size();
  }

  private void addInterval(long interval) {
    intervals.add(interval);
    intervalSum += interval;
    if (intervals.size() > INTERVALS_KEPT) {
      intervalSum -= intervals.remove();
    }
  }
}
