package com.quelm.demo;

import java.util.Arrays;

/**
 * Holds a drawn frame against what the camera filmed: the camera picture behind, the pose of the
 * picture against where the camera saw it, the cube on it and the squares of the user interface.
 */
final class SoakChecks {
  /**
   * Pixels between where a corner of the picture falls by the pose and where it was filmed. The
   * tracker's poses of this footage had a median of 4.5 and lay within 18 pixels at most, over 15
   * rounds; one of another frame, or in the other orientation's convention, lay 110 to 370 off.
   */
  static final double POSE_TOLERANCE = 40;
  /**
   * Grey levels between the drawn camera picture and the frame's luma, at nine in ten of the points
   * of a grid: the content covers fewer than a tenth. They were all equal here; a frame turned over
   * differed by up to 140.
   */
  static final int LUMA_TOLERANCE = 8;
  /** The tracker's bounds on its delay, which the app leaves as they are. */
  static final long DELAY_MINIMUM_MICROS = 50_000;
  static final long DELAY_MAXIMUM_MICROS = 300_000;
  /**
   * The tracker times the latest frames in which it tracked the picture, the drawn frames show a
   * similar run: a pace that changes under load sets them apart.
   */
  static final double PACE_TOLERANCE = 1.5;
  /** In tenths. */
  private static final int SHARE_UNCOVERED = 9;
  /** The cube and the squares are unlit and of one colour. */
  static final int COLOR_TOLERANCE = 40;
  private static final int GRID_STEP = 40;
  private static final double[][] PICTURE_POINTS = {
      {0, 0}, {-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};

  /**
   * A camera frame as it was filmed: the screen of the moment, the frame of the loop, and the roll
   * of a phone that is being turned to the other orientation.
   */
  record Shot(Screen screen, int index, double roll, byte[] nv21) {}

  private final HandheldCamera filming;
  private final float[] pictureSize;

  SoakChecks(HandheldCamera filming, float[] pictureSize) {
    this.filming = filming;
    this.pictureSize = pictureSize;
  }

  /** Null when the pose is right, else what is wrong. */
  String poseFault(Shot shot, float[] pose) {
    double worst = poseError(shot, pose);
    return worst <= POSE_TOLERANCE
        ? null
        : String.format("the picture's pose is %.0f px off in frame %d of the %s loop%s", worst,
            shot.index(), shot.screen().isPortrait() ? "portrait" : "landscape",
            shot.roll() == 0
                ? ""
                : String.format(", rolled by %.0f degrees", Math.toDegrees(shot.roll())));
  }

  /**
   * In pixels on the screen: the farthest that a corner or the centre lies from where it was
   * filmed.
   */
  double poseError(Shot shot, float[] pose) {
    double worst = 0;
    for (double[] point : PICTURE_POINTS) {
      double[] seen = project(shot.screen(), pose, (float) (point[0] * pictureSize[0]),
          (float) (point[1] * pictureSize[1]), 0);
      double[] filmed =
          filming.screenPointOf(shot.screen(), shot.index(), shot.roll(), point[0], point[1]);
      worst = Math.max(worst, Math.hypot(seen[0] - filmed[0], seen[1] - filmed[1]));
    }
    return worst;
  }

  /**
   * Null when the camera frame shown, at `shown`, is as recent as the engine promises for the pace
   * at which the tracker processes frames: the newest that is at least the delay older than the
   * `latest`, where the delay is that pace within the tracker's bounds. So the frame after it, at
   * `after`, is less than the delay older than the latest. The pace is in microseconds, 0 for not
   * measured yet.
   */
  static String delayFault(long latest, long shown, long after, long paceMicros) {
    long promised = paceMicros == 0
        ? DELAY_MAXIMUM_MICROS
        : Math.min(Math.max((long) (paceMicros * PACE_TOLERANCE), DELAY_MINIMUM_MICROS),
            DELAY_MAXIMUM_MICROS);
    long nextLate = latest > after ? latest - after : 0;
    return nextLate <= promised
        ? null
        : String.format("the camera picture is %d ms late, and the frame after it %d ms, where the"
                + " tracker's pace of %d ms allows %d ms",
            (latest - shown) / 1000, nextLate / 1000, paceMicros / 1000, promised / 1000);
  }

  /** Null when the camera picture behind the content is the shot's, else what is wrong. */
  String pictureFault(Shot shot, int[] pixels) {
    Screen screen = shot.screen();
    int[] differences = new int[(screen.width() / GRID_STEP) * (screen.height() / GRID_STEP)];
    int count = 0;
    for (int y = GRID_STEP / 2; y < screen.height(); y += GRID_STEP) {
      for (int x = GRID_STEP / 2; x < screen.width(); x += GRID_STEP) {
        int u = screen.isPortrait() ? y : x;
        int v = screen.isPortrait() ? screen.width() - 1 - x : y;
        int filmed = shot.nv21()[v * screen.frameWidth() + u] & 0xFF;
        differences[count++] = Math.abs(luma(pixels[y * screen.width() + x]) - filmed);
      }
    }
    Arrays.sort(differences, 0, count);
    int mostOfThem = differences[count * SHARE_UNCOVERED / 10];
    return mostOfThem <= LUMA_TOLERANCE
        ? null
        : String.format("the camera picture differs from frame %d of the %s loop by %d grey levels",
            shot.index(), screen.isPortrait() ? "portrait" : "landscape", mostOfThem);
  }

  /** Null when the cube stands where the pose puts it, or cannot be seen clearly there. */
  String modelFault(Screen screen, float[] pose, int[] pixels) {
    float side = SoakScene.MODEL_SHARE_OF_PICTURE * Math.min(pictureSize[0], pictureSize[1]);
    double[] centre = project(screen, pose, 0, 0, side / 2);
    int x = (int) centre[0];
    int y = (int) centre[1];
    boolean underSquares = y < SoakScene.SQUARES_Y + SoakScene.SQUARE_SIDE
        && x < SoakScene.APP_X + SoakScene.SQUARE_SIDE;
    if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height() || underSquares) {
      return null;
    }
    return colorFault("the cube", SoakScene.MODEL_COLOR, pixels[y * screen.width() + x]);
  }

  /** Null when the video, the GIF and the app's texture show. */
  String squaresFault(Screen screen, int[] pixels) {
    int row = SoakScene.SQUARES_Y * screen.width();
    String video = colorFault("the video", SoakScene.VIDEO_COLOR, pixels[row + SoakScene.VIDEO_X]);
    String gif = colorFault("the GIF", SoakScene.GIF_COLOR, pixels[row + SoakScene.GIF_X]);
    String own =
        colorFault("the app's own texture", SoakScene.APP_COLOR, pixels[row + SoakScene.APP_X]);
    return video != null ? video : gif != null ? gif : own;
  }

  private static String colorFault(String what, int expected, int actual) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (Math.abs((expected >> shift & 0xFF) - (actual >> shift & 0xFF)) > COLOR_TOLERANCE) {
        return String.format("%s shows %06X and not %06X", what, actual & 0xFFFFFF, expected);
      }
    }
    return null;
  }

  /**
   * In pixels from the screen's top left corner. The eye looks down -z, with x to the right of the
   * screen and y up, in either orientation.
   */
  private static double[] project(Screen screen, float[] pose, float x, float y, float z) {
    double[] eye = new double[3];
    for (int row = 0; row < 3; row++) {
      eye[row] = pose[row] * x + pose[4 + row] * y + pose[8 + row] * z + pose[12 + row];
    }
    double focalLength =
        Math.hypot(screen.width(), screen.height()) / 2 / Math.tan(Viewer.FIELD_OF_VIEW / 2);
    return new double[] {screen.width() / 2.0 + focalLength * eye[0] / -eye[2],
        screen.height() / 2.0 - focalLength * eye[1] / -eye[2]};
  }

  private static int luma(int argb) {
    return (int) Math.round(
        0.2126 * (argb >> 16 & 0xFF) + 0.7152 * (argb >> 8 & 0xFF) + 0.0722 * (argb & 0xFF));
  }
}
