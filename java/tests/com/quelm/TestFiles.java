package com.quelm;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** The project's assets, and its programs that make further files. */
public final class TestFiles {
  private TestFiles() {}

  /** A file below assets/, such as "photos/coffee.jpg". */
  public static Path asset(String name) {
    return Path.of(System.getProperty("quelm.root"), "assets", name);
  }

  /** Runs a program of the build, such as "make-model", which must succeed. */
  public static void run(String program, String... arguments)
      throws IOException, InterruptedException {
    List<String> command = new ArrayList<>(List.of(arguments));
    command.add(0, Path.of(System.getProperty("quelm.bin"), program).toString());
    assertEquals(0, new ProcessBuilder(command).inheritIO().start().waitFor(), program);
  }
}
