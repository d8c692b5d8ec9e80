package com.quelm.demo;

import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.VideoTexture;
import com.quelm.core.rendering.opengl.renderables.VideoRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.Driver;
import com.quelm.core.scenegraph.SceneGraph;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.host.MediaPlayer;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.rendering.ImageTexture;
import com.quelm.player.rendering.RenderableManager;
import com.quelm.player.scenegraph.JNINode;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.List;

/**
 * What one session shows: a cube on the picture, and a video and a GIF in the user interface, each
 * of one plain colour, so that a pixel tells whether it is drawn. The app's own texture goes beside
 * them.
 */
final class SoakScene implements AutoCloseable {
  static final int MODEL_COLOR = 0xFF00FF;
  static final int VIDEO_COLOR = 0x00FF00;
  static final int GIF_COLOR = 0x00FFFF;
  /** The app draws its own texture over the engine's frame. */
  static final int APP_COLOR = 0xFF8000;
  /** The cube's side, as a share of the picture's shorter side. */
  static final float MODEL_SHARE_OF_PICTURE = 0.3f;
  /**
   * In pixels from the top left corner of the screen: the centres of the squares and their side.
   */
  static final int VIDEO_X = 40;
  static final int GIF_X = 100;
  static final int APP_X = 160;
  static final int SQUARES_Y = 40;
  static final int SQUARE_SIDE = 40;

  private static final long VIDEO_FRAME_MILLIS = 40;

  private final Deque<AutoCloseable> owned = new ArrayDeque<>();
  private final ConstantDriver picturePose = own(new ConstantDriver());
  private final JNINode model;
  private final MediaPlayer player;
  private final VideoTexture video;

  /** The player's events come from inside its commands. */
  SoakScene(ARRenderer renderer, Path modelFile, Path gifFile, float[] pictureSize) {
    SceneGraph graph = own(renderer.getSceneGraph());
    GenericShaderManager shaders = own(renderer.getGenericShaderManager());
    JNINode world = own(renderer.getWorldNode());
    JNINode userInterface = own(renderer.getUINode());

    // The model is a unit cube about its origin; it stands on the picture's centre.
    float side = MODEL_SHARE_OF_PICTURE * Math.min(pictureSize[0], pictureSize[1]);
    model =
        add(graph, world, RenderableManager.createModelRenderable(modelFile.toString(), shaders),
            picturePose, placed(0, 0, side / 2, side));

    player = new MediaPlayer(new MediaPlayer.Clip(1, 1, VIDEO_FRAME_MILLIS,
                                 List.of(new int[] {0xFF000000 | VIDEO_COLOR})),
        Runnable::run);
    owned.push(player::release);
    video = own(player.newTexture(false));
    video.setSize(1, 1);
    video.play();
    add(graph, userInterface,
        new VideoRenderable(player, video, shaders, null, null, null, null, true),
        squareAt(VIDEO_X));
    ImageTexture gif = own(new ImageTexture(gifFile.toString(), false, false));
    add(graph, userInterface, RenderableManager.createTextureRenderable(gif, shaders, false, 1, 1),
        squareAt(GIF_X));
    placeModel(null);
  }

  /** Null hides it. */
  void placeModel(float[] pose) {
    model.setEnabled(pose != null);
    if (pose != null) {
      picturePose.setTransform(pose);
    }
  }

  /** As the guide has it, whenever the surface is lost. */
  private JNINode add(
      SceneGraph graph, JNINode parent, AbstractRenderable renderable, Driver... drivers) {
    JNINode node = own(new JNINode());
    node.setRenderable(own(renderable));
    node.setDrivers(drivers);
    graph.addNode(parent, node);
    return node;
  }

  /** The user interface's units are pixels from the top left, with y down. */
  private Driver squareAt(int x) {
    ConstantDriver driver = own(new ConstantDriver());
    driver.setTransform(new float[] {
        SQUARE_SIDE, 0, 0, 0, 0, -SQUARE_SIDE, 0, 0, 0, 0, 0.01f, 0, x, SQUARES_Y, -0.5f, 1});
    return driver;
  }

  private Driver placed(float x, float y, float z, float scale) {
    ConstantDriver driver = own(new ConstantDriver());
    driver.setTransform(new float[] {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x, y, z, 1});
    return driver;
  }

  private <T extends AutoCloseable> T own(T peer) {
    owned.push(peer);
    return peer;
  }

  /** The newest first, so that nodes go before what they show. */
  @Override
  public void close() {
    for (AutoCloseable peer : owned) {
      try {
        peer.close();
      } catch (Exception failure) {
        throw new IllegalStateException(failure);
      }
    }
    owned.clear();
  }
}
