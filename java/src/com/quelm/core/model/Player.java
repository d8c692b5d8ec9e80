package com.quelm.core.model;

import com.quelm.NativeLibrary;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.LongConsumer;

/**
 * The app's media player, as a video texture or an audio renderable drives it.
 *
 * <p>Commands come one at a time, but on any thread, the render thread among them: they must not
 * call the renderer. An exception from one is logged and dropped. Events may be reported on any
 * thread, with any lock held, and from inside a command; reporting never waits for another thread.
 *
 * <p>Here {@link #close} is a command, so this is no {@code NativePeer}: end it with {@link
 * #release}. It is not collected before that.
 */
public abstract class Player {
  static {
    NativeLibrary.load();
  }

  /** The handle of the native object, or 0. Native code reads this field by its name. */
  private volatile long ptr = alloc();

  private final long handle = ptr;
  /** The calls that are using the handle, and one more until the release. The last deletes it. */
  private final AtomicInteger users = new AtomicInteger(1);
  private final AtomicBoolean released = new AtomicBoolean();

  /** Answer with {@link #reportOpeningSucceeded} or {@link #reportOpeningFailed}. */
  protected abstract void open();

  /** Comes after a failure. The player may be opened again. */
  protected abstract void close();

  protected abstract void play();

  protected abstract void pause();

  protected abstract void stop();

  protected abstract long currentMediaTime();

  protected abstract boolean canSetMediaTime();

  /** Comes with 0 before a player that has stopped plays again, even if it cannot seek. */
  protected abstract void setMediaTime(long time);

  protected final void reportOpeningSucceeded() {
    withHandle(Player::playerOpeningSucceeded);
  }

  protected final void reportOpeningFailed() {
    withHandle(Player::playerOpeningFailed);
  }

  protected final void reportStalled() {
    withHandle(Player::playerStalled);
  }

  protected final void reportResumed() {
    withHandle(Player::playerResumed);
  }

  protected final void reportEnded() {
    withHandle(Player::playerEnded);
  }

  protected final void reportFailed() {
    withHandle(Player::playerFailed);
  }

  /** The engine only stores this. It is for the subclass to start over in place of ending. */
  public final void setLooping(boolean looping) {
    withHandle(held -> setLooping(held, looping));
  }

  public final boolean isLooping() {
    boolean[] looping = {false};
    withHandle(held -> looping[0] = isLooping(held));
    return looping[0];
  }

  /** Ends commands and events, and is safe while other threads report. It stops no playback. */
  public final void release() {
    if (!released.getAndSet(true)) {
      ptr = 0;
      destroy(handle);
      leave();
    }
  }

  private void withHandle(LongConsumer call) {
    if (released.get() || users.getAndUpdate(count -> count == 0 ? 0 : count + 1) == 0) {
      return;
    }
    try {
      call.accept(handle);
    } finally {
      leave();
    }
  }

  private void leave() {
    if (users.decrementAndGet() == 0) {
      delete(handle);
    }
  }

  private native long alloc();

  private static native void delete(long handle);

  private static native void destroy(long handle);

  private static native void setLooping(long handle, boolean looping);

  private static native boolean isLooping(long handle);

  private static native void playerOpeningFailed(long handle);

  private static native void playerOpeningSucceeded(long handle);

  private static native void playerStalled(long handle);

  private static native void playerResumed(long handle);

  private static native void playerEnded(long handle);

  private static native void playerFailed(long handle);
}
