package com.quelm;

import android.graphics.Bitmap;
import com.quelm.camera.CameraRenderManager;
import com.quelm.camera.YUVTextureHolder;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.renderables.AudioRenderable;
import com.quelm.core.rendering.opengl.renderables.VideoRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.Driver;
import com.quelm.core.scenegraph.Modifier;
import com.quelm.core.scenegraph.SceneGraph;
import com.quelm.core.scenegraph.SceneGraphUtils;
import com.quelm.core.scenegraph.drivers.AABBFitDriver;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.core.scenegraph.drivers.GeoDriver;
import com.quelm.core.scenegraph.drivers.TargetSizeDriver;
import com.quelm.core.scenegraph.modifiers.AABBFitModifier;
import com.quelm.core.scenegraph.modifiers.AnchorModifier;
import com.quelm.core.scenegraph.modifiers.BrightnessModifier;
import com.quelm.core.scenegraph.modifiers.DepthGroupModifier;
import com.quelm.core.scenegraph.modifiers.DepthMaskModifier;
import com.quelm.core.scenegraph.modifiers.FocusableModifier;
import com.quelm.core.scenegraph.modifiers.MaterialModifier;
import com.quelm.core.scenegraph.modifiers.OpacityModifier;
import com.quelm.core.scenegraph.modifiers.PickableModifier;
import com.quelm.core.scenegraph.modifiers.RelativeRotationModifier;
import com.quelm.core.scenegraph.modifiers.RenderPassModifier;
import com.quelm.core.scenegraph.modifiers.SizeModifier;
import com.quelm.host.MediaPlayer;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.rendering.ImageTexture;
import com.quelm.player.rendering.RenderableManager;
import com.quelm.player.rendering.renderable.RadarRenderable;
import com.quelm.player.rendering.renderable.ThrobberRenderable;
import com.quelm.player.rendering.renderable.ViewRenderable;
import com.quelm.player.scenegraph.JNINode;
import com.quelm.player.scenegraph.drivers.JNIDriver;
import com.quelm.player.scenegraph.drivers.LegacyPOIDriver;
import com.quelm.tracking.QuelmTrackingController;
import java.util.ArrayList;
import java.util.List;

/** One living object of every class that has a handle, joined into one scene. */
final class EveryPeer implements AutoCloseable {
  private static final float[] AHEAD = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -20, 1};

  private final List<Object> peers = new ArrayList<>();
  final CameraRenderManager camera = own(new CameraRenderManager());
  final ARRenderer renderer = own(new ARRenderer(camera));
  final QuelmTrackingController tracker = own(new QuelmTrackingController());
  final SceneGraph graph = own(renderer.getSceneGraph());
  final GenericShaderManager shaders = own(renderer.getGenericShaderManager());
  final Bitmap bitmap = Bitmap.createBitmap(4, 4, Bitmap.Config.ARGB_8888);
  final JNINode content = own(new JNINode());
  final JNINode world = own(renderer.getWorldNode());
  private final ImageTexture texture = own(new ImageTexture(bitmap, false, false));
  private final AbstractRenderable quad =
      own(RenderableManager.createTextureRenderable(texture, shaders, false, 1, 1));
  private long time;

  EveryPeer() {
    own(new YUVTextureHolder(4, 4));
    graph.addNode(world, content);
    Modifier[] modifiers = modifiers();
    for (Driver driver : drivers()) {
      show(quad, driver).setModifiers(modifiers);
    }
    for (AbstractRenderable renderable : renderables()) {
      show(own(renderable));
    }
    JNINode anchor = show(null);
    graph.addNode(anchor, own(new JNINode()));
    own(SceneGraphUtils.detachWithBestFacingCameraHelper(renderer, own(renderer.getDetachNode()),
        new JNINode[] {anchor}, new float[][] {AHEAD}, own(renderer.getCameraNode()), 1000, 0));
  }

  /** Null for a class without objects. */
  Object ofClass(Class<?> type) {
    return peers.stream().filter(type::isInstance).findFirst().orElse(null);
  }

  /** With a context current, whatever has been done to the camera and the surface meanwhile. */
  void draw() {
    renderer.onSurfaceDestroyed();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(16, 16);
    renderer.setCameraEnabled(true);
    camera.cleanup();
    camera.initialize(true, 4, 4);
    renderer.onDrawFrame(time += 10_000);
    renderer.pick(0, 0, 1);
  }

  private JNINode show(AbstractRenderable renderable, Driver... drivers) {
    ConstantDriver ahead = own(new ConstantDriver());
    ahead.setTransform(AHEAD);
    JNINode node = own(new JNINode());
    node.setDrivers(
        drivers.length == 0 ? new Driver[] {ahead} : new Driver[] {ahead, own(drivers[0])});
    node.setRenderable(renderable);
    graph.addNode(content, node);
    return node;
  }

  private Modifier[] modifiers() {
    Modifier[] modifiers = {new AABBFitModifier(true), new AnchorModifier(),
        new BrightnessModifier(), new DepthGroupModifier(1), new DepthMaskModifier(true),
        new FocusableModifier(), new MaterialModifier(""), new OpacityModifier(),
        new PickableModifier(), new RelativeRotationModifier(), new RenderPassModifier(400),
        new SizeModifier()};
    peers.addAll(List.of(modifiers));
    return modifiers;
  }

  private List<Driver> drivers() {
    Driver inJava = new JNIDriver() {
      @Override
      protected float[] transform() {
        return AHEAD;
      }
    };
    return List.of(new AABBFitDriver(renderer), new GeoDriver(), new LegacyPOIDriver(),
        new TargetSizeDriver(), inJava);
  }

  private List<AbstractRenderable> renderables() {
    RadarRenderable radar = new RadarRenderable(bitmap, bitmap, bitmap, shaders);
    radar.setSize(1, 1);
    radar.setPointLocation("place", 1, 1);
    ViewRenderable view = new ViewRenderable(shaders, quad) {
      @Override
      protected boolean preRender() {
        updateTexture(bitmap);
        return true;
      }
    };
    MediaPlayer player = newPlayer();
    return List.of(radar, view, new ThrobberRenderable(quad, 1),
        new VideoRenderable(
            player, own(player.newTexture(true)), shaders, quad, quad, quad, quad, true),
        new AudioRenderable(newPlayer(), shaders, quad, quad, quad, true, true));
  }

  private MediaPlayer newPlayer() {
    return own(new MediaPlayer(new MediaPlayer.Clip(1, 1, 40, List.of(new int[1])), Runnable::run));
  }

  private <T> T own(T peer) {
    peers.add(peer);
    return peer;
  }

  @Override
  public void close() {
    for (Object peer : peers) {
      if (peer instanceof MediaPlayer player) {
        player.release();
      } else {
        ((NativePeer) peer).close();
      }
    }
  }
}
