package com.quelm.demo;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import javax.imageio.ImageIO;

/**
 * Runs an app that does what docs/integration.md says through phone cycles for some minutes, and
 * fails on a wrong picture, a wrong pose, or growth of GL names, memory, threads or open files.
 */
public final class Soak {
  private static final String USAGE = "usage: ./run soak [MINUTES]";
  private static final double DEFAULT_MINUTES = 1;
  private static final String PRINTED_WIDTH_MM = "200";
  private static final int FAULTS_SHOWN = 20;
  /**
   * The cube's texture is as large as a photo's, so that a session's scene that is kept alive
   * costs what it costs an app: 1 MB of pixels, which the model keeps to upload again.
   */
  private static final int SKIN_SIDE = 512;
  private static final int GIF_SIDE = 4;
  /** make-fingerprint and make-model take a second or two. */
  private static final long PROGRAM_SECONDS = 120;

  private static final Path ASSETS = Path.of(System.getProperty("quelm.root"), "assets");
  private static final Path PROGRAMS = Path.of(System.getProperty("quelm.bin"));
  private static final Path OUTPUT = Path.of(System.getProperty("quelm.root"), "build", "soak");

  private Soak() {}

  public static void main(String[] arguments) throws Exception {
    double minutes = DEFAULT_MINUTES;
    try {
      minutes = arguments.length == 0 ? DEFAULT_MINUTES : Double.parseDouble(arguments[0]);
    } catch (NumberFormatException failure) {
      exit(2, USAGE);
    }
    if (arguments.length > 1 || !(minutes > 0)) {
      exit(2, USAGE);
    }
    List<String> faults = List.of();
    try {
      faults = run(minutes);
    } catch (TimeoutException hang) {
      // The thread that hangs would keep the process alive.
      exit(1, "gave up: " + hang.getMessage());
    }
    if (!faults.isEmpty()) {
      faults.stream().limit(FAULTS_SHOWN).forEach(fault -> System.out.println("  " + fault));
      exit(1, faults.size() + " faults");
    }
    System.out.println("soak: no faults");
  }

  private static List<String> run(double minutes) throws Exception {
    Files.createDirectories(OUTPUT);
    Path photo = ASSETS.resolve("photos/astronaut.jpg");
    Path targetFile = OUTPUT.resolve("target.bin");
    Path modelFile = OUTPUT.resolve("model.q3d");
    Path gifFile = OUTPUT.resolve("plain.gif");
    Path skin = OUTPUT.resolve("skin.png");
    writePlain(skin, "png", SoakScene.MODEL_COLOR, SKIN_SIDE);
    writePlain(gifFile, "gif", SoakScene.GIF_COLOR, GIF_SIDE);
    runProgram("make-fingerprint", photo.toString(), PRINTED_WIDTH_MM, targetFile.toString());
    runProgram(
        "make-model", "cube", modelFile.toString(), "--texture", skin.toString(), "--lit", "no");
    HandheldCamera filming = new HandheldCamera(
        Footage.readPicture(photo), Files.readAllLines(ASSETS.resolve("qr/address.txt")));
    System.out.println("Filming the picture in portrait and in landscape");
    Map<Screen, Footage> footage =
        Map.of(HandheldCamera.PORTRAIT, filming.film(HandheldCamera.PORTRAIT),
            HandheldCamera.LANDSCAPE, filming.film(HandheldCamera.LANDSCAPE));

    List<String> faults = new ArrayList<>();
    Growth growth = new Growth();
    long end = System.nanoTime() + (long) (minutes * 60e9);
    try (SoakApp app = new SoakApp(HandheldCamera.PORTRAIT, targetFile, modelFile, gifFile);
         SoakPhone phone =
             new SoakPhone(app, footage, filming, new SoakChecks(filming, app.pictureSize()))) {
      phone.start();
      for (int round = 0; System.nanoTime() < end || growth.size() <= Growth.WARM_UP_ROUNDS + 1;
           round++) {
        for (int event = 0; event < phone.events(); event++) {
          for (String fault : cycle(phone, round, event)) {
            faults.add(
                String.format("round %d, after the %s: %s", round, phone.eventName(event), fault));
          }
        }
        List<Footprint> paused = phone.takePausedFootprints();
        growth.add(paused.get(0));
        // Nothing has been drawn before the very first pause. At every later one, the camera's
        // frame on show, which the render thread deletes at its next frame, is still there, so that
        // the first round would count it as kept.
        String kept = round == 0 ? null : Growth.keptContextFault(paused.get(0), paused.get(1));
        if (kept != null) {
          faults.add(String.format("round %d: %s", round, kept));
        }
        System.out.printf("round %d: %s; %s%n", round, paused.get(0), paused.get(1));
      }
      System.out.print(phone.figures());
    }
    faults.addAll(0, growth.faults());
    return faults;
  }

  /** Says where a thread hung. */
  private static List<String> cycle(SoakPhone phone, int round, int event) throws Exception {
    try {
      return phone.cycle(event);
    } catch (TimeoutException hang) {
      throw new TimeoutException(String.format(
          "round %d, in the %s: %s", round, phone.eventName(event), hang.getMessage()));
    }
  }

  private static void writePlain(Path file, String format, int color, int side) throws IOException {
    BufferedImage picture = new BufferedImage(side, side, BufferedImage.TYPE_INT_RGB);
    for (int i = 0; i < side * side; i++) {
      picture.setRGB(i % side, i / side, color);
    }
    ImageIO.write(picture, format, file.toFile());
  }

  private static void runProgram(String... command) throws Exception {
    String name = command[0];
    command[0] = PROGRAMS.resolve(name).toString();
    Process process = new ProcessBuilder(command).inheritIO().start();
    if (!process.waitFor(PROGRAM_SECONDS, TimeUnit.SECONDS)) {
      process.destroyForcibly();
      throw new TimeoutException(name + " did not end within " + PROGRAM_SECONDS + " s");
    }
    if (process.exitValue() != 0) {
      throw new IOException(name + " failed");
    }
  }

  private static void exit(int status, String message) {
    System.err.println("soak: " + message);
    System.exit(status);
  }
}
