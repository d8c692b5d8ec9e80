package com.quelm.demo;

import java.awt.Image;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

/** What the camera delivers: NV21 frames, and the screen that they fill. */
record Footage(Screen screen, List<byte[]> frames) {
  private static final int LONGER_SIDE = 640;

  /** The JPEG and PNG files of a folder, by name. All take the shape of the first. */
  static Footage ofFolder(Path folder) throws IOException {
    if (!Files.isDirectory(folder)) {
      throw new IOException(folder + " is not a folder");
    }
    List<Path> files;
    try (Stream<Path> all = Files.list(folder)) {
      files = all.filter(file -> file.toString().matches("(?i).*\\.(jpe?g|png)")).sorted().toList();
    }
    if (files.isEmpty()) {
      throw new IOException(folder + " holds no JPEG or PNG files");
    }
    Screen screen = screenFor(readPicture(files.get(0)));
    List<byte[]> frames = new ArrayList<>();
    for (Path file : files) {
      frames.add(screen.toCameraFrame(scaled(readPicture(file), screen.width(), screen.height())));
    }
    return new Footage(screen, frames);
  }

  static BufferedImage readPicture(Path file) throws IOException {
    BufferedImage picture = Files.isRegularFile(file) ? ImageIO.read(file.toFile()) : null;
    if (picture == null) {
      throw new IOException("cannot read " + file + " as a JPEG or PNG picture");
    }
    return picture;
  }

  static BufferedImage scaled(BufferedImage picture, int width, int height) {
    BufferedImage result = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    Image averaged = picture.getScaledInstance(width, height, Image.SCALE_AREA_AVERAGING);
    result.getGraphics().drawImage(averaged, 0, 0, null);
    return result;
  }

  /** NV21 needs even sides. */
  private static Screen screenFor(BufferedImage picture) {
    int longer = Math.max(picture.getWidth(), picture.getHeight());
    return new Screen(2 * Math.max(1, picture.getWidth() * LONGER_SIDE / 2 / longer),
        2 * Math.max(1, picture.getHeight() * LONGER_SIDE / 2 / longer));
  }
}
