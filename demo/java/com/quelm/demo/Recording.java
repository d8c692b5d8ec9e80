package com.quelm.demo;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.IIOImage;
import javax.imageio.ImageIO;
import javax.imageio.ImageTypeSpecifier;
import javax.imageio.ImageWriter;
import javax.imageio.metadata.IIOMetadata;
import javax.imageio.metadata.IIOMetadataNode;
import javax.imageio.stream.ImageOutputStream;

/** Keeps what the screen showed, as numbered PNG files and as an animated GIF of half the size. */
final class Recording {
  static final String GIF = "demo.gif";

  private static final int GIF_FRAME_STEP = 2;
  private static final String GIF_HUNDREDTHS_A_FRAME = "7";

  private final Path folder;
  private int count;

  /** Removes an earlier recording. */
  Recording(Path folder) throws IOException {
    this.folder = Files.createDirectories(folder);
    try (DirectoryStream<Path> old = Files.newDirectoryStream(folder, "{frame-*.png,*.gif}")) {
      for (Path file : old) {
        Files.delete(file);
      }
    }
  }

  void add(Screen screen, int[] pixels) throws IOException {
    BufferedImage image =
        new BufferedImage(screen.width(), screen.height(), BufferedImage.TYPE_INT_RGB);
    image.setRGB(0, 0, screen.width(), screen.height(), pixels, 0, screen.width());
    ImageIO.write(image, "png", pngFile(count++).toFile());
  }

  void writeGif() throws IOException {
    ImageWriter writer = ImageIO.getImageWritersByFormatName("gif").next();
    try (ImageOutputStream out = ImageIO.createImageOutputStream(folder.resolve(GIF).toFile())) {
      writer.setOutput(out);
      writer.prepareWriteSequence(null);
      for (int i = 0; i < count; i += GIF_FRAME_STEP) {
        BufferedImage full = Footage.readPicture(pngFile(i));
        BufferedImage half = Footage.scaled(full, full.getWidth() / 2, full.getHeight() / 2);
        writer.writeToSequence(new IIOImage(half, null, loopingFrame(writer, half)), null);
      }
      writer.endWriteSequence();
    }
  }

  private Path pngFile(int index) {
    return folder.resolve(String.format("frame-%04d.png", index));
  }

  private static IIOMetadata loopingFrame(ImageWriter writer, BufferedImage image)
      throws IOException {
    IIOMetadata metadata = writer.getDefaultImageMetadata(new ImageTypeSpecifier(image), null);
    String format = metadata.getNativeMetadataFormatName();
    IIOMetadataNode root = (IIOMetadataNode) metadata.getAsTree(format);
    ((IIOMetadataNode) root.getElementsByTagName("GraphicControlExtension").item(0))
        .setAttribute("delayTime", GIF_HUNDREDTHS_A_FRAME);

    IIOMetadataNode forEver = new IIOMetadataNode("ApplicationExtension");
    forEver.setAttribute("applicationID", "NETSCAPE");
    forEver.setAttribute("authenticationCode", "2.0");
    forEver.setUserObject(new byte[] {1, 0, 0});
    root.appendChild(new IIOMetadataNode("ApplicationExtensions")).appendChild(forEver);
    metadata.setFromTree(format, root);
    return metadata;
  }
}
