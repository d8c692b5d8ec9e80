package com.quelm.demo;

import com.quelm.host.GLSurface;
import com.quelm.host.NativeHeap;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.regex.Pattern;

/** What the process holds at one moment. */
record Footprint(int[] glNames, long nativeBytes, long javaBytes, int threads, int files) {
  private static final Pattern JVM_OWN_THREADS =
      Pattern.compile("GC Thread|C1 CompilerThre|C2 CompilerThre|ForkJoinPool|process reaper");
  static final String[] GL_KINDS = {
      "textures", "buffers", "programs", "framebuffers", "renderbuffers"};

  /** GL names are those of the current context's group. */
  static Footprint take() {
    int[] names = GLSurface.countLiveNames();
    Runtime runtime = Runtime.getRuntime();
    System.gc();
    long java = runtime.totalMemory() - runtime.freeMemory();
    return new Footprint(
        names, NativeHeap.bytesInUse(), java, countThreads(), countEntries("/proc/self/fd"));
  }

  /**
   * Leaves out the threads that the JVM starts and ends as it likes (the collector's and the
   * compilers'), those of the pool that filmed the footage, which end when idle, and the one that
   * waited for the programs run at the start, which ends a minute after, in round 1 or 2, where it
   * would hide a thread leaked in that round.
   */
  private static int countThreads() {
    String[] tasks = new File("/proc/self/task").list();
    int count = 0;
    for (String task : tasks == null ? new String[0] : tasks) {
      try {
        String name = Files.readString(Path.of("/proc/self/task", task, "comm")).trim();
        count += JVM_OWN_THREADS.matcher(name).lookingAt() ? 0 : 1;
      } catch (IOException ended) {
        // It ended while it was being counted.
      }
    }
    return count;
  }

  private static int countEntries(String folder) {
    String[] entries = new File(folder).list();
    return entries == null ? -1 : entries.length;
  }

  @Override
  public String toString() {
    return String.format("GL %s, native %.1f MB, Java %.1f MB, %d threads, %d files",
        Arrays.toString(glNames), nativeBytes / 1e6, javaBytes / 1e6, threads, files);
  }
}
