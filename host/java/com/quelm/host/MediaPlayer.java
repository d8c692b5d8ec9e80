package com.quelm.host;

import com.quelm.core.model.Player;
import com.quelm.core.rendering.opengl.VideoTexture;
import java.util.List;
import java.util.concurrent.Executor;

/**
 * Stands in for a phone's media player. It plays decoded frames into an external texture, by a
 * clock that its user advances, and makes no sound. Media times are in milliseconds.
 */
public class MediaPlayer extends Player {
  /** Frames are pixels as {@link GLSurface} has them. A clip without frames fails to open. */
  public record Clip(int width, int height, long frameMillis, List<int[]> frames) {
    long duration() {
      return frameMillis * frames.size();
    }
  }

  private final Clip clip;
  private final Executor events;
  private boolean opened;
  private boolean playing;
  private boolean stalled;
  private long time;

  /** Events go through the executor. With {@code Runnable::run} they come from inside commands. */
  public MediaPlayer(Clip clip, Executor events) {
    this.clip = clip;
    this.events = events;
  }

  /** A texture that shows this player's frames and controls it. */
  public final VideoTexture newTexture(boolean pauseWhenInvisible) {
    return new Output(pauseWhenInvisible);
  }

  /**
   * Lets time pass. At the end of the clip it starts over if it loops, and else reports the end.
   */
  public final synchronized void advance(long millis) {
    if (!playing || stalled) {
      return;
    }
    time += millis;
    if (isLooping()) {
      time %= clip.duration();
    } else if (time >= clip.duration()) {
      time = clip.duration();
      playing = false;
      events.execute(this::reportEnded);
    }
  }

  /** As when the data runs out, and comes back. */
  public final synchronized void setStalled(boolean value) {
    stalled = value;
    events.execute(value ? this::reportStalled : this::reportResumed);
  }

  /** As when the decoder gives up. */
  public final synchronized void fail() {
    playing = false;
    events.execute(this::reportFailed);
  }

  @Override
  protected synchronized void open() {
    opened = clip.duration() > 0;
    events.execute(opened ? this::reportOpeningSucceeded : this::reportOpeningFailed);
  }

  @Override
  protected synchronized void close() {
    opened = playing = stalled = false;
    time = 0;
  }

  @Override
  protected synchronized void play() {
    playing = opened;
  }

  @Override
  protected synchronized void pause() {
    playing = false;
  }

  @Override
  protected synchronized void stop() {
    playing = false;
  }

  @Override
  protected synchronized long currentMediaTime() {
    return time;
  }

  @Override
  protected boolean canSetMediaTime() {
    return true;
  }

  @Override
  protected synchronized void setMediaTime(long value) {
    time = value;
  }

  /** Null while nothing is open. */
  private synchronized int[] currentFrame() {
    if (!opened) {
      return null;
    }
    return clip.frames().get((int) (Math.min(time, clip.duration() - 1) / clip.frameMillis()));
  }

  /** Fills the texture name that it is given and, as a phone's player, never deletes it. */
  private final class Output extends VideoTexture {
    private int name;
    private int[] shownFrame;

    Output(boolean pauseWhenInvisible) {
      super(MediaPlayer.this, pauseWhenInvisible);
      if (clip.duration() > 0) {
        setSize(clip.width(), clip.height());
      }
    }

    @Override
    protected void initialize(int newName) {
      name = newName;
      shownFrame = null;
    }

    @Override
    protected void update() {
      int[] frame = currentFrame();
      if (frame != null && frame != shownFrame) {
        GLSurface.fillExternalTexture(name, clip.width(), clip.height(), frame);
        shownFrame = frame;
      }
    }
  }
}
