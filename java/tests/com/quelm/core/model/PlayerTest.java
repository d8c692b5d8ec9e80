package com.quelm.core.model;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.core.rendering.opengl.VideoTexture;
import com.quelm.core.rendering.opengl.renderables.AudioRenderable;
import com.quelm.core.rendering.opengl.renderables.VideoRenderable;
import com.quelm.host.MediaPlayer.Clip;
import com.quelm.host.SystemLog;
import com.quelm.util.NativeLogLevel;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** The player where nothing is drawn, and so nothing is ever seen. */
class PlayerTest {
  private static final Clip CLIP = new Clip(1, 1, 40, List.of(new int[1]));

  @BeforeEach
  void startLog() {
    NativeLogLevel.set(NativeLogLevel.ERROR);
    SystemLog.take();
  }

  private static void assertLogged(String text) {
    String log = SystemLog.take();
    assertTrue(log.contains(text), log);
  }

  private static AudioRenderable audio(Player player) {
    return new AudioRenderable(player, null, null, null, null, true, true);
  }

  @Test
  void aFailedPlayerIsClosedAndOpensAgainUntilItIsReleased() {
    RecordingPlayer player = new RecordingPlayer(new Clip(0, 0, 0, List.of()), Runnable::run);
    try (VideoTexture texture = player.newTexture(true)) {
      assertFalse(player.isLooping());
      player.setLooping(true);
      texture.play();
      texture.play();
      assertEquals("open close open close", player.take());
      assertTrue(player.isLooping());

      player.release();
      player.release();
      player.fail();
      texture.play();
      assertEquals("", player.take() + SystemLog.take());
    }
  }

  @Test
  void anExceptionFromACommandIsLoggedAndTheMachineGoesOn() {
    RecordingPlayer player = new RecordingPlayer(CLIP, Runnable::run) {
      @Override
      protected void pause() {
        throw new IllegalStateException();
      }
    };
    try (AudioRenderable audio = audio(player)) {
      audio.play();
      assertLogged("pause");
      audio.pause();
      audio.play();
      assertEquals("open play", player.take());
      assertTrue(audio.isPlaying());
    }
    player.release();
  }

  @Test
  void aCommandMayWaitForAThreadThatReportsAnEvent() {
    RecordingPlayer player =
        new RecordingPlayer(CLIP, event -> CompletableFuture.runAsync(event).join());
    try (AudioRenderable audio = audio(player)) {
      audio.play();
      assertEquals("open pause", player.take());
    }
    player.release();
  }

  @Test
  void aPlayerMayBeReleasedInsideItsOwnEvent() {
    RecordingPlayer player = new RecordingPlayer(CLIP, Runnable::run) {
      @Override
      protected void pause() {
        release();
      }
    };
    try (AudioRenderable audio = audio(player)) {
      audio.play();
      audio.pause();
      audio.play();
      assertEquals("open", player.take());
    }
  }

  @Test
  void badArgumentsAreRefused() {
    try (AudioRenderable audio = audio(null)) {
      assertLogged("no player");
      audio.play();
      assertFalse(audio.isPlaying());
    }
    new VideoRenderable(null, null, null, null, null, null, null, true).close();
    assertLogged("no video texture");

    RecordingPlayer player = new RecordingPlayer(CLIP, Runnable::run);
    try (VideoTexture texture = player.newTexture(true)) {
      texture.setSize(16, 0);
      assertLogged("illegal size");
      texture.setTextureMatrix(new float[15]);
      assertLogged("VideoTexture_setTextureMatrix");
    }
    player.release();
  }
}
