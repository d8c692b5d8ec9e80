package com.quelm.util;

import com.quelm.NativeLibrary;

/** How much the engine writes to the system log. At load that is nothing but thrown failures. */
public final class NativeLogLevel {
  public static final int OFF = 0;
  public static final int CRITICAL = 1;
  public static final int ERROR = 2;
  public static final int WARNING = 3;
  public static final int INFO = 4;
  public static final int DEBUG = 5;
  public static final int VERBOSE = 6;
  public static final int TRACE = 7;

  static {
    NativeLibrary.load();
  }

  private NativeLogLevel() {}

  public static native void set(int level);
}
