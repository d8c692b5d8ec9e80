package com.quelm;

/**
 * A Java object that keeps one native object alive until it is closed. After that its methods do
 * nothing and return null, false or 0. Do not close a peer while another thread uses it.
 */
public abstract class NativePeer implements AutoCloseable {
  static {
    NativeLibrary.load();
  }

  /** The handle of the native object, or 0. Native code reads this field by its name. */
  protected long ptr;

  /** For a subclass whose {@code alloc} needs {@code this}, and that sets {@link #ptr} itself. */
  protected NativePeer() {}

  protected NativePeer(long ptr) {
    this.ptr = ptr;
  }

  /** Calls the native {@code delete} of the subclass, after its {@code destroy} if it has one. */
  protected abstract void release(long handle);

  @Override
  public final synchronized void close() {
    long handle = ptr;
    ptr = 0;
    if (handle != 0) {
      release(handle);
    }
  }
}
