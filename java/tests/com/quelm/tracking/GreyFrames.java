package com.quelm.tracking;

import com.quelm.TestFiles;
import java.awt.Image;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;

/** Camera frames of 640 x 480 grey bytes. */
public final class GreyFrames {
  public static final int WIDTH = 640;
  public static final int HEIGHT = 480;

  private GreyFrames() {}

  public static byte[] white() {
    byte[] frame = new byte[WIDTH * HEIGHT];
    Arrays.fill(frame, (byte) 255);
    return frame;
  }

  /** Draws a code of assets/qr at 8 pixels a module, and returns the frame. */
  public static byte[] withCode(byte[] frame, String name, int left, int top) throws IOException {
    List<String> rows = Files.readAllLines(TestFiles.asset("qr/" + name + ".txt"));
    for (int y = 0; y < 8 * rows.size(); y++) {
      for (int x = 0; x < 8 * rows.size(); x++) {
        boolean dark = rows.get(y / 8).charAt(x / 8) == '#';
        frame[(top + y) * WIDTH + left + x] = (byte) (dark ? 0 : 255);
      }
    }
    return frame;
  }

  /** A photo at 320 x 240: as a target file of 160 x 120 mm, and 1:1 at the centre of a frame. */
  public record Poster(String targetFile, byte[] frame) {
    public static Poster of(String photo, Path folder) throws IOException, InterruptedException {
      Image scaled = ImageIO.read(TestFiles.asset("photos/" + photo).toFile())
                         .getScaledInstance(320, 240, Image.SCALE_AREA_AVERAGING);
      BufferedImage picture = new BufferedImage(320, 240, BufferedImage.TYPE_BYTE_GRAY);
      picture.getGraphics().drawImage(scaled, 0, 0, null);
      Path png = folder.resolve(photo + ".png");
      ImageIO.write(picture, "png", png.toFile());
      String target = folder.resolve(photo + ".target").toString();
      TestFiles.run("make-fingerprint", png.toString(), "160", target);

      byte[] frame = white();
      for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++) {
          frame[(120 + y) * WIDTH + 160 + x] = (byte) picture.getRaster().getSample(x, y, 0);
        }
      }
      return new Poster(target, frame);
    }
  }
}
