package com.quelm.core.model;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.VideoTexture;
import com.quelm.core.rendering.opengl.renderables.AudioRenderable;
import com.quelm.core.rendering.opengl.renderables.VideoRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.host.GLSurface;
import com.quelm.host.MediaPlayer.Clip;
import com.quelm.host.SystemLog;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.rendering.renderable.ThrobberRenderable;
import com.quelm.player.scenegraph.JNINode;
import com.quelm.util.NativeLogLevel;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.Queue;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.Executor;
import java.util.concurrent.Phaser;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.ValueSource;

/** Video and audio on a node in the middle of the view, where one unit covers 24 pixels. */
class MediaSceneTest {
  private static final int WIDTH = 64;
  private static final int HEIGHT = 48;
  private static final int UNIT = 24;
  /** In pixels: half the diagonal over tan 35 degrees. */
  private static final float FOCAL_LENGTH = 57.1259f;
  private static final int FRAME_MILLIS = 40;
  private static final int CONTENDED_FRAMES = 300;
  private static final int PAUSES = 10;
  private static final int STEPS_PER_FRAME = 30;
  private static final int BLACK = 0;
  private static final int RED = 0xff0000;
  private static final int GREEN = 0x00ff00;
  private static final int BLUE = 0x0000ff;
  private static final int YELLOW = 0xffff00;
  private static final int CYAN = 0x00ffff;
  private static final int WHITE = 0xffffff;

  private final Deque<AutoCloseable> owned = new ArrayDeque<>();
  private final Queue<Runnable> heldEvents = new ArrayDeque<>();
  private final ARRenderer renderer = own(new ARRenderer(null));
  private final GenericShaderManager shaders = own(renderer.getGenericShaderManager());
  private final JNINode node = own(new JNINode());
  private GLSurface surface;
  private int[] pixels;
  private long now;

  @BeforeEach
  void buildScene() {
    NativeLogLevel.set(NativeLogLevel.ERROR);
    ConstantDriver place = own(new ConstantDriver());
    place.setTransform(
        new float[] {UNIT, 0, 0, 0, 0, UNIT, 0, 0, 0, 0, UNIT, 0, 0, 0, -FOCAL_LENGTH, 1});
    node.setDrivers(place);
    own(renderer.getSceneGraph()).addNode(own(renderer.getWorldNode()), node);
    renderer.setNearAndFarPlaneRange(10, 100);
    openSurface();
  }

  @AfterEach
  void endWithoutErrors() throws Exception {
    closeSurface();
    for (AutoCloseable peer : owned) {
      peer.close();
    }
    assertEquals("", SystemLog.take());
  }

  private void openSurface() {
    surface = new GLSurface(WIDTH, HEIGHT);
    surface.makeCurrent();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(WIDTH, HEIGHT);
  }

  private void closeSurface() {
    renderer.onSurfaceDestroyed();
    surface.close();
  }

  private <T extends AutoCloseable> T own(T peer) {
    owned.push(peer);
    return peer;
  }

  private RecordingPlayer player(Clip clip, Executor events) {
    RecordingPlayer player = new RecordingPlayer(clip, events);
    owned.push(player::release);
    return player;
  }

  private void deliverEvents() {
    while (!heldEvents.isEmpty()) {
      heldEvents.remove().run();
    }
  }

  /** What a frame's visibility sets off shows in the next, so this draws two. */
  private void draw() {
    renderer.onDrawFrame(++now);
    renderer.onDrawFrame(++now);
    pixels = surface.readPixels();
    assertEquals(0, GLSurface.takeError());
  }

  private int colorAt(int x, int y) {
    return pixels[y * WIDTH + x] & WHITE;
  }

  /** In the middle, where an overlay lies, and to the left of that. */
  private void assertDraws(int front, int behind) {
    draw();
    assertEquals(String.format("%06x %06x", front, behind),
        String.format("%06x %06x", colorAt(32, 24), colorAt(12, 24)));
  }

  /** One frame of 2 x 1 pixels for each colour. */
  private static Clip plainClip(int... colors) {
    List<int[]> frames = new ArrayList<>();
    for (int color : colors) {
      frames.add(new int[] {0xff000000 | color, 0xff000000 | color});
    }
    return new Clip(2, 1, FRAME_MILLIS, frames);
  }

  /** Pans over a photo. Its frames cover the screen pixel for pixel. */
  private static Clip photoClip() throws IOException {
    BufferedImage photo =
        ImageIO.read(new File(System.getProperty("quelm.root"), "assets/photos/astronaut.jpg"));
    List<int[]> frames = new ArrayList<>();
    for (int x = 170; x < 230; x += 20) {
      frames.add(photo.getRGB(x, 90, 2 * UNIT, UNIT, null, 0, 2 * UNIT));
    }
    return new Clip(2 * UNIT, UNIT, FRAME_MILLIS, frames);
  }

  private void assertDrawsFrame(int[] frame, boolean upsideDown) {
    draw();
    for (int i = 0; i < pixels.length; i++) {
      int x = i % WIDTH - (WIDTH / 2 - UNIT);
      int y = i / WIDTH - (HEIGHT - UNIT) / 2;
      boolean inside = x >= 0 && x < 2 * UNIT && y >= 0 && y < UNIT;
      int expected = inside ? frame[(upsideDown ? UNIT - 1 - y : y) * 2 * UNIT + x] : BLACK;
      for (int shift = 0; shift < 24; shift += 8) {
        assertEquals(expected >> shift & 0xff, pixels[i] >> shift & 0xff, 2, x + ", " + y);
      }
    }
  }

  private VideoTexture showVideo(RecordingPlayer player) {
    VideoTexture texture = own(player.newTexture(true));
    node.setRenderable(own(plainVideo(player, texture)));
    return texture;
  }

  private VideoRenderable plainVideo(Player player, VideoTexture texture) {
    return new VideoRenderable(player, texture, shaders, null, null, null, null, true);
  }

  /** A rectangle of one colour, one unit high. */
  private AbstractRenderable patch(int color, int width) {
    RecordingPlayer player = player(plainClip(color), Runnable::run);
    VideoTexture texture = own(player.newTexture(false));
    texture.setSize(width, 1);
    texture.play();
    return own(plainVideo(player, texture));
  }

  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void aVideoPlaysWhileItIsSeen(boolean eventsInsideCommands) throws IOException {
    Clip clip = photoClip();
    RecordingPlayer player = player(clip, eventsInsideCommands ? Runnable::run : heldEvents::add);
    VideoTexture texture = showVideo(player);
    draw();
    deliverEvents();
    assertDrawsFrame(clip.frames().get(0), false);

    node.setEnabled(false);
    draw();
    player.advance(FRAME_MILLIS);
    node.setEnabled(true);
    draw();
    player.advance(FRAME_MILLIS);
    assertDrawsFrame(clip.frames().get(1), false);

    player.advance(9 * FRAME_MILLIS);
    deliverEvents();
    assertDrawsFrame(clip.frames().get(2), false);
    texture.play();
    assertDrawsFrame(clip.frames().get(0), false);
    assertEquals("open play pause play stop seek0 play", player.take());

    player.setLooping(true);
    player.advance(4 * FRAME_MILLIS);
    texture.setTextureMatrix(new float[] {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1});
    assertDrawsFrame(clip.frames().get(1), true);
  }

  @Test
  void splitAlphaLetsTheBackgroundThrough() {
    int[] frame = {0xffff0000, 0xffff0000, 0xff800000, 0xff800000};
    showVideo(player(new Clip(4, 1, FRAME_MILLIS, List.of(frame)), Runnable::run))
        .setSplitAlpha(true);
    draw();
    assertEquals(0x800000, colorAt(32, 24), 0x10000);
  }

  @Test
  void aVideoComesBackOnANewSurfaceAndInANewRenderable() {
    RecordingPlayer player = player(plainClip(RED), Runnable::run);
    VideoTexture texture = showVideo(player);
    assertDraws(RED, RED);
    closeSurface();
    texture.reset();
    openSurface();
    assertDraws(RED, RED);
    assertEquals("open play pause play", player.take());

    node.setRenderable(own(plainVideo(player, texture)));
    texture.setSize(1, 1);
    assertDraws(RED, BLACK);
    assertEquals("", player.take());
  }

  @Test
  void javaIsGivenOneNameUntilResetAndNoCallAfterDestroy() {
    RecordingPlayer player = player(plainClip(RED), Runnable::run);
    List<Integer> names = new ArrayList<>();
    int[] updates = {0};
    VideoTexture texture = own(new VideoTexture(player, true) {
      @Override
      protected void initialize(int name) {
        names.add(name);
      }

      @Override
      protected void update() {
        updates[0]++;
        setSize(2, 1);
        GLSurface.fillExternalTexture(names.get(names.size() - 1), 1, 1, new int[] {GREEN});
      }
    });
    node.setRenderable(own(plainVideo(player, texture)));
    draw();
    assertDraws(GREEN, GREEN);
    assertEquals(1, names.size());
    texture.reset();
    assertDraws(GREEN, GREEN);

    texture.destroy();
    texture.reset();
    updates[0] = 0;
    draw();
    assertArrayEquals(new int[] {2, 0}, new int[] {names.size(), updates[0]});
  }

  /** Pauses that keep the view's context, and resets on the render thread and on another. */
  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void theVideosNamesGoWithTheirSurfaceInAContextThatLivesOn(boolean keepsSurface) {
    RecordingPlayer player = player(plainClip(RED), Runnable::run);
    VideoTexture texture = showVideo(player);
    assertDraws(RED, RED);
    int textures = GLSurface.countLiveTextures();
    for (int pause = 0; pause < PAUSES; pause++) {
      if (keepsSurface) {
        texture.reset();
        assertDraws(RED, RED);
        CompletableFuture.runAsync(texture::reset).join();
      } else {
        renderer.onSurfaceDestroyed();
        texture.reset();
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(WIDTH, HEIGHT);
      }
      assertDraws(RED, RED);
    }
    assertEquals(textures, GLSurface.countLiveTextures());
    renderer.onSurfaceDestroyed();
    assertEquals(0, GLSurface.countLiveTextures(), "after onSurfaceDestroyed");
    renderer.onSurfaceCreated();
  }

  /** The ways in which GLSurfaceView's surface goes and comes back. */
  enum SurfaceEnd {
    LOST_WITHOUT_ON_SURFACE_DESTROYED,
    DESTROYED_WITH_ITS_CONTEXT,
    DESTROYED_IN_A_CONTEXT_THAT_LIVES_ON
  }

  /**
   * The renderer resets what hangs in its tree when the surface goes, and the app what it has taken
   * off the tree, on the render thread as it takes it off: either way the video comes back, and no
   * texture is left behind.
   */
  @ParameterizedTest
  @EnumSource(SurfaceEnd.class)
  void aVideoComesBackAfterTheSurfaceWhetherInTheTreeOrResetAsItWasTakenOff(SurfaceEnd end) {
    RecordingPlayer player = player(plainClip(RED), Runnable::run);
    VideoRenderable video = own(plainVideo(player, own(player.newTexture(true))));
    node.setRenderable(video);
    assertDraws(RED, RED);
    int textures = GLSurface.countLiveTextures();
    for (int pause = 0; pause < 2 * PAUSES; pause++) {
      boolean takenOff = pause >= PAUSES;
      if (takenOff) {
        node.setRenderable(null);
        video.reset();
      }
      if (end != SurfaceEnd.LOST_WITHOUT_ON_SURFACE_DESTROYED) {
        renderer.onSurfaceDestroyed();
      }
      if (end == SurfaceEnd.DESTROYED_IN_A_CONTEXT_THAT_LIVES_ON) {
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(WIDTH, HEIGHT);
      } else {
        surface.close();
        openSurface();
      }
      draw();
      node.setRenderable(video);
      assertDraws(RED, RED);
      assertEquals(textures, GLSurface.countLiveTextures(), "after pause " + pause);
    }
  }

  /** Each surface lost without onSurfaceDestroyed, as the app resets its video. */
  @Test
  void aLostContextsVideoNameIsGivenUpAndTheNextOnesShowTheVideo() {
    RecordingPlayer player = player(plainClip(RED), Runnable::run);
    VideoTexture texture = showVideo(player);
    assertDraws(RED, RED);
    int textures = GLSurface.countLiveTextures();
    for (int loss = 0; loss < PAUSES; loss++) {
      surface.close();
      texture.reset();
      openSurface();
      assertDraws(RED, RED);
      assertEquals(textures, GLSurface.countLiveTextures());
    }
  }

  @Test
  void aVideoShowsItsPreviewAndOverlays() {
    RecordingPlayer player = player(plainClip(RED), heldEvents::add);
    VideoTexture texture = own(player.newTexture(true));
    VideoRenderable video = own(new VideoRenderable(player, texture, shaders, patch(GREEN, 1),
        patch(BLUE, 1), patch(YELLOW, 1), patch(CYAN, 1), false));
    video.setPreviewRenderable(patch(WHITE, 2));
    node.setRenderable(video);
    assertDraws(GREEN, WHITE);
    assertEquals("", player.take());

    texture.play();
    assertDraws(YELLOW, WHITE);
    deliverEvents();
    assertDraws(RED, RED);
    player.setStalled(true);
    deliverEvents();
    assertDraws(CYAN, RED);
    player.setStalled(false);
    player.advance(FRAME_MILLIS);
    deliverEvents();
    assertDraws(BLUE, WHITE);
    video.setPreviewRenderable(null);
    assertDraws(BLUE, RED);

    texture.play();
    player.fail();
    deliverEvents();
    assertDraws(GREEN, BLACK);
    assertEquals("open play play stop seek0 play close", player.take());
  }

  private void assertRefused(VideoRenderable video, AbstractRenderable preview) {
    video.setPreviewRenderable(preview);
    assertEquals("E/OSTRIUM_THROW: VideoRenderableBase::setPreviewRenderable(): the preview shows"
            + " this video",
        SystemLog.take().lines().findFirst().orElse(""));
  }

  /** A cycle would be queued without end, so each refusal is checked before drawing. */
  @Test
  void aPreviewThatShowsItsVideoIsRefusedAndTheFormerOneStays() {
    VideoRenderable[] videos = new VideoRenderable[2];
    for (int i = 0; i < videos.length; i++) {
      RecordingPlayer player = player(plainClip(RED), heldEvents::add);
      videos[i] = own(new VideoRenderable(
          player, own(player.newTexture(true)), shaders, null, null, null, null, false));
    }
    videos[1].setPreviewRenderable(patch(WHITE, 2));
    videos[0].setPreviewRenderable(videos[1]);
    assertEquals("", SystemLog.take());

    assertRefused(videos[1], videos[0]);
    assertRefused(videos[0], videos[0]);
    assertRefused(
        videos[1], own(new ThrobberRenderable(own(new ThrobberRenderable(videos[0], 1)), 1)));
    for (VideoRenderable video : videos) {
      node.setRenderable(video);
      assertDraws(WHITE, WHITE);
    }
  }

  @Test
  void audioThatOpenedUnseenPlaysOnceSeen() {
    RecordingPlayer player = player(plainClip(BLACK), heldEvents::add);
    AudioRenderable audio = own(new AudioRenderable(
        player, shaders, patch(RED, 1), patch(GREEN, 1), patch(YELLOW, 1), true, false));
    node.setRenderable(audio);
    assertDraws(RED, BLACK);
    audio.play();
    assertDraws(YELLOW, BLACK);

    node.setEnabled(false);
    draw();
    deliverEvents();
    assertFalse(audio.isPlaying());
    node.setEnabled(true);
    assertDraws(GREEN, BLACK);
    assertTrue(audio.isPlaying());
    audio.pause();
    assertDraws(RED, BLACK);
    assertEquals("open pause play pause", player.take());
  }

  /** The player reports with its lock held, and the render thread's commands need that lock. */
  @Test
  void theRenderThreadTheUiAndThePlayerMayActAtOnce() {
    RecordingPlayer player = player(plainClip(RED, RED), Runnable::run);
    VideoTexture texture = showVideo(player);
    AbstractRenderable preview = patch(WHITE, 2);
    Phaser frames = new Phaser(3);
    CompletableFuture<Void> ui = duringEachFrame(frames, () -> {
      texture.play();
      texture.setSize(2, 1);
      texture.setTextureMatrix(new float[16]);
      try (VideoRenderable video = plainVideo(player, texture)) {
        node.setRenderable(video);
        video.setPreviewRenderable(preview);
      }
    });
    CompletableFuture<Void> decoder = duringEachFrame(frames, () -> {
      player.setStalled(true);
      player.setStalled(false);
      player.advance(FRAME_MILLIS);
    });
    for (int frame = 0; frame < CONTENDED_FRAMES; frame++) {
      frames.arriveAndAwaitAdvance();
      node.setEnabled(frame % 3 != 0);
      renderer.onDrawFrame(++now);
    }
    CompletableFuture.allOf(ui, decoder).join();

    draw();
    texture.play();
    assertDraws(RED, RED);
    player.take();
    node.setEnabled(false);
    draw();
    assertEquals("pause", player.take());
  }

  private static CompletableFuture<Void> duringEachFrame(Phaser frames, Runnable step) {
    Runnable loop = () -> {
      for (int i = 0; i < CONTENDED_FRAMES * STEPS_PER_FRAME; i++) {
        if (i % STEPS_PER_FRAME == 0) {
          frames.arriveAndAwaitAdvance();
        }
        step.run();
      }
    };
    return CompletableFuture.runAsync(loop, task -> new Thread(task).start())
        .whenComplete((result, failure) -> frames.arriveAndDeregister());
  }
}
