package com.quelm.demo;

import java.util.LinkedHashMap;
import java.util.Map;

/** What each kind of cycle measured, for the report at the end. It stays small in a long run. */
final class SoakFigures {
  private static final double ERROR_BIN = 0.25;
  private static final int ERROR_BINS = 2000;

  private static final class OfEvent {
    final long[] poseErrors = new long[ERROR_BINS];
    long poses;
    int mostFramesToFind = -1;
    long mostDelayMillis = -1;

    double percentile(double share) {
      long wanted = (long) Math.ceil(share * poses);
      long counted = 0;
      for (int bin = 0; bin < ERROR_BINS; bin++) {
        counted += poseErrors[bin];
        if (counted >= Math.max(wanted, 1)) {
          return (bin + 1) * ERROR_BIN;
        }
      }
      return Double.NaN;
    }
  }

  private final Map<String, OfEvent> events = new LinkedHashMap<>();

  /** Frames with a camera frame before the first with the picture's pose; -1 for never. */
  void addFramesToFind(String event, int frames) {
    OfEvent figures = of(event);
    figures.mostFramesToFind = Math.max(figures.mostFramesToFind, frames);
  }

  /** The last bin takes all that are larger. */
  void addPoseError(String event, double pixels) {
    OfEvent figures = of(event);
    figures.poseErrors[(int) Math.min(ERROR_BINS - 1, Math.floor(pixels / ERROR_BIN))]++;
    figures.poses++;
  }

  /** In the second half of a cycle. */
  void addDelay(String event, long millis) {
    OfEvent figures = of(event);
    figures.mostDelayMillis = Math.max(figures.mostDelayMillis, millis);
  }

  private OfEvent of(String event) {
    return events.computeIfAbsent(event, unused -> new OfEvent());
  }

  @Override
  public String toString() {
    StringBuilder text = new StringBuilder("frames to find, most; pose error in px, median, 99th"
        + " percentile and most (to a quarter pixel); delay in ms, most\n");
    events.forEach(
        (event, figures)
            -> text.append(String.format("  %-72s %3d; %5.1f %5.1f %5.1f; %4d%n", event,
                figures.mostFramesToFind, figures.percentile(0.5), figures.percentile(0.99),
                figures.percentile(1), figures.mostDelayMillis)));
    return text.toString();
  }
}
