package com.quelm;

/** Loads the engine. Classes with native methods that are no {@link NativePeer} call this. */
public final class NativeLibrary {
  private NativeLibrary() {}

  public static void load() {
    System.loadLibrary("quelm");
  }
}
