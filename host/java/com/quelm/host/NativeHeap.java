package com.quelm.host;

/** What the C library's allocator has handed out and not had back. */
public final class NativeHeap {
  static {
    System.loadLibrary("quelm_host_jni");
  }

  private NativeHeap() {}

  /** In bytes, over every thread's arena and the blocks mapped on their own. */
  public static native long bytesInUse();
}
