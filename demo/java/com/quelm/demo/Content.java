package com.quelm.demo;

import com.quelm.NativePeer;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.Driver;
import com.quelm.core.scenegraph.SceneGraph;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.rendering.ImageTexture;
import com.quelm.player.rendering.RenderableManager;
import com.quelm.player.rendering.renderable.RadarRenderable;
import com.quelm.player.scenegraph.JNINode;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** The scene: a model on the picture, a marker on the code, and a radar in the corner. */
final class Content implements AutoCloseable {
  private static final float MODEL_SHARE_OF_PICTURE = 0.3f;
  private static final double MODEL_TURN = Math.toRadians(35);
  private static final float MARKER_SHARE_OF_CODE = 1.3f;
  private static final float RADAR_PIXELS = 110;

  private final List<NativePeer> peers = new ArrayList<>();
  private final ConstantDriver picturePose = own(new ConstantDriver());
  private final ConstantDriver codePose = own(new ConstantDriver());
  private final SceneGraph graph;
  private final GenericShaderManager shaders;
  private final JNINode model;
  private final JNINode marker;

  Content(ARRenderer renderer, Path modelFile, float[] pictureSize) {
    graph = own(renderer.getSceneGraph());
    shaders = own(renderer.getGenericShaderManager());
    JNINode world = own(renderer.getWorldNode());

    // The model is a unit cube about its origin, and z points out of the picture.
    float side = MODEL_SHARE_OF_PICTURE * Math.min(pictureSize[0], pictureSize[1]);
    model = add(world, RenderableManager.createModelRenderable(modelFile.toString(), shaders),
        picturePose, placed(0.7f * side, -0.8f * side, side / 2, MODEL_TURN, side));
    marker = add(world, makeMarker(), codePose);
    add(own(renderer.getUINode()), makeRadar(), placed(12, 12, 0, 0, 1));
    placeModel(null);
    placeMarker(null);
  }

  /** Null hides it. */
  void placeModel(float[] pose) {
    place(model, picturePose, pose);
  }

  /** Null hides it. */
  void placeMarker(float[] pose) {
    place(marker, codePose, pose);
  }

  private static void place(JNINode node, ConstantDriver driver, float[] pose) {
    node.setEnabled(pose != null);
    if (pose != null) {
      driver.setTransform(pose);
    }
  }

  private AbstractRenderable makeMarker() {
    ImageTexture frame = own(new ImageTexture(Sprites.frame(), false, false));
    return RenderableManager.createTextureRenderable(
        frame, shaders, false, MARKER_SHARE_OF_CODE, MARKER_SHARE_OF_CODE);
  }

  private AbstractRenderable makeRadar() {
    RadarRenderable radar = new RadarRenderable(
        Sprites.dial(), Sprites.dot(0xFFFFFFFF), Sprites.dot(0xFFFFB020), shaders);
    radar.setSize(RADAR_PIXELS, RADAR_PIXELS);
    radar.setPointSize(10);
    radar.setDeviceLocation(48.8566, 2.3522);
    radar.setPointLocation("museum", 48.8606, 2.3376);
    radar.setPointLocation("station", 48.8443, 2.3744);
    radar.setPointLocation("square", 48.8674, 2.3636);
    radar.setFocusedPoint("museum");
    return radar;
  }

  private JNINode add(JNINode parent, AbstractRenderable renderable, Driver... drivers) {
    JNINode node = own(new JNINode());
    node.setRenderable(own(renderable));
    node.setDrivers(drivers);
    graph.addNode(parent, node);
    return node;
  }

  /** Scales, turns about z, and then moves. */
  private Driver placed(float x, float y, float z, double turn, float scale) {
    float cos = scale * (float) Math.cos(turn);
    float sin = scale * (float) Math.sin(turn);
    ConstantDriver driver = own(new ConstantDriver());
    driver.setTransform(new float[] {cos, sin, 0, 0, -sin, cos, 0, 0, 0, 0, scale, 0, x, y, z, 1});
    return driver;
  }

  private <T extends NativePeer> T own(T peer) {
    peers.add(peer);
    return peer;
  }

  @Override
  public void close() {
    peers.forEach(NativePeer::close);
  }
}
