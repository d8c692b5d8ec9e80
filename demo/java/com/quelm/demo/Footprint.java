package com.quelm.demo;

import com.quelm.host.GLSurface;
import com.quelm.host.NativeHeap;
import java.io.File;
import java.util.Arrays;

/** What the process holds at one moment. */
record Footprint(int[] glNames, long nativeBytes, long javaBytes, int threads, int files) {
  static final String[] GL_KINDS = {
      "textures", "buffers", "programs", "framebuffers", "renderbuffers"};

  /** GL names are those of the current context's group. */
  static Footprint take() {
    int[] names = GLSurface.countLiveNames();
    Runtime runtime = Runtime.getRuntime();
    System.gc();
    long java = runtime.totalMemory() - runtime.freeMemory();
    return new Footprint(names, NativeHeap.bytesInUse(), java, countEntries("/proc/self/task"),
        countEntries("/proc/self/fd"));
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
