package com.quelm.demo;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.ExecutionException;

/** Runs the whole engine without a phone. {@link Viewer} is the part that an app would have. */
public final class Demo {
  private static final String USAGE = "usage: ./run demo [--target PICTURE] [--frames FOLDER]\n"
      + "  --target PICTURE  the JPEG or PNG picture to look for\n"
      + "  --frames FOLDER   JPEG or PNG frames to look at, in place of the simulated camera";
  private static final String PRINTED_WIDTH_MM = "200";

  private static final Path ASSETS = Path.of(System.getProperty("quelm.root"), "assets");
  private static final Path PROGRAMS = Path.of(System.getProperty("quelm.bin"));
  private static final Path OUTPUT = Path.of(System.getProperty("quelm.root"), "build", "demo");

  private Path target = ASSETS.resolve("photos/astronaut.jpg");
  private Path frames;

  private Demo(String[] arguments) {
    for (int i = 0; i < arguments.length; i += 2) {
      String option = arguments[i];
      if (!option.equals("--target") && !option.equals("--frames")) {
        exit(2, "unknown option " + option + "\n" + USAGE);
      } else if (i + 1 == arguments.length) {
        exit(2, option + " needs a value\n" + USAGE);
      } else if (option.equals("--target")) {
        target = Path.of(arguments[i + 1]);
      } else {
        frames = Path.of(arguments[i + 1]);
      }
    }
  }

  public static void main(String[] arguments) throws InterruptedException, ExecutionException {
    try {
      if (new Demo(arguments).run().framesWithPicture == 0) {
        exit(1, "the picture was never tracked");
      }
    } catch (IOException failure) {
      exit(1, failure.getMessage());
    }
  }

  private Phone.Tally run() throws IOException, InterruptedException, ExecutionException {
    Recording recording = new Recording(OUTPUT);
    Path targetFile = OUTPUT.resolve("target.bin");
    Path modelFile = OUTPUT.resolve("model.q3d");
    System.out.println("Making a target of " + target.getFileName());
    runProgram("make-fingerprint", target.toString(), PRINTED_WIDTH_MM, targetFile.toString());
    runProgram("make-model", "cube", modelFile.toString(), "--texture",
        ASSETS.resolve("photos/rocket.jpg").toString());
    Footage footage = footage();

    System.out.print("Tracking and drawing ");
    Phone.Tally tally;
    try (Viewer viewer = new Viewer(footage.screen(), targetFile, modelFile)) {
      tally = new Phone(viewer, recording).play(footage);
    }
    System.out.println("\nWriting " + Recording.GIF);
    recording.writeGif();
    report(tally);
    return tally;
  }

  private Footage footage() throws IOException {
    System.out.println(frames == null ? "Filming it" : "Reading " + frames);
    if (frames != null) {
      return Footage.ofFolder(frames);
    }
    Path code = ASSETS.resolve("qr/address.txt");
    return new HandheldCamera(Footage.readPicture(target), Files.readAllLines(code)).film();
  }

  private static void report(Phone.Tally tally) {
    System.out.printf("%nframes        %d%n", tally.frames);
    System.out.printf("tracked       %d with the picture, %d with a QR code%n",
        tally.framesWithPicture, tally.framesWithCode);
    System.out.printf("QR text       %s%n", tally.codeText == null ? "(none)" : tally.codeText);
    System.out.printf("time a frame  %.1f ms to draw in software and read back%n",
        tally.drawNanos / 1e6 / Math.max(tally.frames, 1));
    System.out.printf("pictures      %s: frame-*.png and %s%n", OUTPUT, Recording.GIF);
  }

  private static void runProgram(String... command) throws IOException, InterruptedException {
    String name = command[0];
    command[0] = PROGRAMS.resolve(name).toString();
    if (new ProcessBuilder(command).inheritIO().start().waitFor() != 0) {
      throw new IOException(name + " failed");
    }
  }

  private static void exit(int status, String message) {
    System.err.println("demo: " + message);
    System.exit(status);
  }
}
