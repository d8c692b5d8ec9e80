package com.quelm.host;

import java.nio.charset.StandardCharsets;

/** Reads back what native code wrote to the system log. */
public final class SystemLog {
  static {
    System.loadLibrary("quelm_host_jni");
  }

  private SystemLog() {}

  /** Returns and forgets the newest lines, each of the form "E/tag: text\n". */
  public static String take() {
    return new String(takeBytes(), StandardCharsets.UTF_8);
  }

  private static native byte[] takeBytes();
}
