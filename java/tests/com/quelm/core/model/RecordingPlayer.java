package com.quelm.core.model;

import com.quelm.host.MediaPlayer;
import java.util.concurrent.Executor;

/** Writes down the commands that it is given. */
class RecordingPlayer extends MediaPlayer {
  private final StringBuilder calls = new StringBuilder();

  RecordingPlayer(Clip clip, Executor events) {
    super(clip, events);
  }

  /** Returns and forgets the commands so far. */
  final synchronized String take() {
    String taken = calls.toString().trim();
    calls.setLength(0);
    return taken;
  }

  synchronized void record(String command) {
    calls.append(command).append(' ');
  }

  @Override
  protected void open() {
    record("open");
    super.open();
  }

  @Override
  protected void close() {
    record("close");
    super.close();
  }

  @Override
  protected void play() {
    record("play");
    super.play();
  }

  @Override
  protected void pause() {
    record("pause");
    super.pause();
  }

  @Override
  protected void stop() {
    record("stop");
    super.stop();
  }

  @Override
  protected void setMediaTime(long time) {
    record("seek" + time);
    super.setMediaTime(time);
  }
}
