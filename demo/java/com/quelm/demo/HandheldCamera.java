package com.quelm.demo;

import java.awt.image.BufferedImage;
import java.util.List;
import java.util.Random;
import java.util.stream.IntStream;

/**
 * Films a table with a picture and a QR code on it, as a phone held in portrait would, or turned
 * to landscape. The camera goes round a loop, whose last frame leads on to the first.
 */
final class HandheldCamera {
  static final Screen PORTRAIT = new Screen(480, 640);
  static final Screen LANDSCAPE = new Screen(640, 480);
  static final int FRAMES = 120;
  /** In pixels, the same on either screen. */
  private static final double FOCAL_LENGTH =
      Math.hypot(PORTRAIT.width(), PORTRAIT.height()) / 2 / Math.tan(Viewer.FIELD_OF_VIEW / 2);

  // On the table, in metres: x to the right and y away from the viewer.
  private static final double PICTURE_SIDE = 0.19;
  private static final double PICTURE_Y = 0.055;
  private static final double CODE_SIDE = 0.07;
  private static final double CODE_Y = -0.098;

  private static final int PICTURE_PIXELS = 400;
  private static final int QUIET_MODULES = 3;

  private final BufferedImage picture;
  private final List<String> codeRows;

  /** The rows of the code have a '#' for each dark module. */
  HandheldCamera(BufferedImage photo, List<String> codeRows) {
    int longer = Math.max(photo.getWidth(), photo.getHeight());
    picture = Footage.scaled(photo, Math.max(1, photo.getWidth() * PICTURE_PIXELS / longer),
        Math.max(1, photo.getHeight() * PICTURE_PIXELS / longer));
    this.codeRows = codeRows;
  }

  Footage film() {
    return film(PORTRAIT);
  }

  Footage film(Screen screen) {
    return new Footage(screen,
        IntStream.range(0, FRAMES)
            .parallel()
            .mapToObj(i -> screen.toCameraFrame(shoot(screen, i, 0)))
            .toList());
  }

  /**
   * A frame of the loop filmed with the phone rolled about the line of sight by the given angle,
   * counterclockwise as the user sees the screen. Rolled by a quarter turn from one orientation it
   * is, but for the noise, the other orientation's frame.
   */
  byte[] filmRolled(Screen screen, int frame, double roll) {
    return screen.toCameraFrame(shoot(screen, frame, roll));
  }

  /** The roll that turns a phone from the given screen's orientation to the other's. */
  static double quarterTurnFrom(Screen screen) {
    return screen.isPortrait() ? Math.PI / 2 : -Math.PI / 2;
  }

  /**
   * Where a point of the picture falls on the screen in a frame, in pixels from the top left
   * corner of the screen (not of its top left pixel's centre). The picture's side is 1, its
   * centre is (0, 0) and y points to its top row.
   */
  double[] screenPointOf(Screen screen, int frame, double roll, double pictureX, double pictureY) {
    double side = PICTURE_SIDE / Math.max(picture.getWidth(), picture.getHeight());
    double tableX = pictureX * side * picture.getWidth();
    double tableY = PICTURE_Y + pictureY * side * picture.getHeight();
    Viewpoint view = Viewpoint.at((double) frame / FRAMES);
    // Undoes seenFrom: first the turn, then the tilt.
    double x = tableX * view.cosTurn + tableY * view.sinTurn;
    double y = -tableX * view.sinTurn + tableY * view.cosTurn;
    double k = (y + view.distance * view.sinTilt) / (view.distance * view.cosTilt);
    double up = (k * view.cosTilt - view.sinTilt) / (view.cosTilt + k * view.sinTilt);
    double depth = view.distance * view.cosTilt / (view.cosTilt - up * view.sinTilt);
    // Undoes the roll of shoot.
    double right = x / depth * FOCAL_LENGTH;
    up *= FOCAL_LENGTH;
    double cos = Math.cos(roll);
    double sin = Math.sin(roll);
    return new double[] {screen.width() / 2.0 + right * cos + up * sin,
        screen.height() / 2.0 + right * sin - up * cos};
  }

  /** Four samples a pixel, and some noise. */
  private BufferedImage shoot(Screen screen, int frame, double roll) {
    double cos = Math.cos(roll);
    double sin = Math.sin(roll);
    Viewpoint viewpoint = Viewpoint.at((double) frame / FRAMES);
    Random noise = new Random(frame);
    BufferedImage shot =
        new BufferedImage(screen.width(), screen.height(), BufferedImage.TYPE_INT_RGB);
    for (int y = 0; y < screen.height(); y++) {
      for (int x = 0; x < screen.width(); x++) {
        int color = 0x010101 * noise.nextInt(4);
        for (int sample = 0; sample < 4; sample++) {
          double right = x + 0.25 + sample % 2 * 0.5 - screen.width() / 2.0;
          double up = screen.height() / 2.0 - (y + 0.25 + sample / 2 * 0.5);
          double rolledRight = (right * cos - up * sin) / FOCAL_LENGTH;
          double rolledUp = (right * sin + up * cos) / FOCAL_LENGTH;
          color += seenFrom(viewpoint, rolledRight, rolledUp) >> 2 & 0x3F3F3F;
        }
        shot.setRGB(x, y, color);
      }
    }
    return shot;
  }

  /** The camera looks at the table's origin, leaning back by the tilt and circling by the turn. */
  private record Viewpoint(
      double distance, double sinTilt, double cosTilt, double sinTurn, double cosTurn) {
    /** The time runs from 0 to 1. */
    static Viewpoint at(double time) {
      double phase = 2 * Math.PI * time;
      double tilt = 0.45 - 0.25 * Math.cos(phase) + 0.004 * Math.sin(17 * phase);
      double turn = 0.45 * Math.sin(phase) + 0.004 * Math.sin(23 * phase);
      double distance = 0.35 + 0.015 * Math.sin(2 * phase);
      return new Viewpoint(
          distance, Math.sin(tilt), Math.cos(tilt), Math.sin(turn), Math.cos(turn));
    }
  }

  private int seenFrom(Viewpoint view, double right, double up) {
    double depth = view.distance * view.cosTilt / (view.cosTilt - up * view.sinTilt);
    double x = depth * right;
    double y = depth * (up * view.cosTilt + view.sinTilt) - view.distance * view.sinTilt;
    return colorAt(x * view.cosTurn - y * view.sinTurn, x * view.sinTurn + y * view.cosTurn);
  }

  private int colorAt(double x, double y) {
    double pixelsPerMetre = PICTURE_PIXELS / PICTURE_SIDE;
    int u = (int) Math.floor(picture.getWidth() / 2.0 + x * pixelsPerMetre);
    int v = (int) Math.floor(picture.getHeight() / 2.0 - (y - PICTURE_Y) * pixelsPerMetre);
    if (isWithin(u, picture.getWidth(), 0) && isWithin(v, picture.getHeight(), 0)) {
      return picture.getRGB(u, v);
    }

    int modules = codeRows.size();
    int column = (int) Math.floor(modules * (0.5 + x / CODE_SIDE));
    int row = (int) Math.floor(modules * (0.5 - (y - CODE_Y) / CODE_SIDE));
    if (isWithin(column, modules, QUIET_MODULES) && isWithin(row, modules, QUIET_MODULES)) {
      boolean onCode = isWithin(column, modules, 0) && isWithin(row, modules, 0);
      return onCode && codeRows.get(row).charAt(column) == '#' ? 0x202020 : 0xF0F0F0;
    }
    int plank = Math.floorMod((int) Math.floor(x / 0.06), 3);
    return 0x8C6A48 + 0x080604 * plank;
  }

  private static boolean isWithin(int index, int size, int margin) {
    return index >= -margin && index < size + margin;
  }
}
