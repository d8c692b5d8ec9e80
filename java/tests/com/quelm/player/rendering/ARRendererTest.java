package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.NativePeer;
import com.quelm.camera.CameraRenderManager;
import com.quelm.camera.YUVTextureHolder;
import com.quelm.core.rendering.PickResult;
import com.quelm.core.scenegraph.DetachmentResult;
import com.quelm.core.scenegraph.SceneGraphUtils;
import com.quelm.core.scenegraph.drivers.AABBFitDriver;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.core.scenegraph.modifiers.FocusableModifier;
import com.quelm.core.scenegraph.modifiers.PickableModifier;
import com.quelm.host.GLSurface;
import com.quelm.host.SystemLog;
import com.quelm.player.scenegraph.JNINode;
import com.quelm.player.scenegraph.drivers.JNIDriver;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.Deque;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The view as an app drives it. The test's own thread is the render thread. */
class ARRendererTest {
  private static final int WIDTH = 64;
  private static final int HEIGHT = 48;
  private static final float[] TOP_ROW_FIRST = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};

  private final Deque<NativePeer> peers = new ArrayDeque<>();
  private GLSurface surface = new GLSurface(WIDTH, HEIGHT);
  private GLSurface cameraSurface = new GLSurface(1, 1, surface);
  private final ExecutorService cameraThread = Executors.newSingleThreadExecutor();
  private final CameraRenderManager manager = own(new CameraRenderManager());
  private final ARRenderer renderer = own(new ARRenderer(manager));
  private YUVTextureHolder yuv;

  @BeforeEach
  void start() {
    onCamera(() -> {
      cameraSurface.makeCurrent();
      manager.initialize(true, WIDTH, HEIGHT);
      yuv = new YUVTextureHolder(WIDTH, HEIGHT);
    });
    surface.makeCurrent();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(WIDTH, HEIGHT);
    renderer.onDrawFrame(1);
  }

  @AfterEach
  void stop() {
    renderer.onSurfaceDestroyed();
    int error = GLSurface.takeError();
    onCamera(() -> {
      yuv.close();
      manager.cleanup();
      cameraSurface.close();
    });
    cameraThread.shutdown();
    peers.forEach(NativePeer::close);
    surface.close();
    assertEquals(0, error);
  }

  @Test
  void theSelectedFrameIsShownUprightAndCanBeDimmedAndScanned() {
    byte[] frame = frame(128, 160, 100);
    Arrays.fill(frame, 0, WIDTH * 4, (byte) 28);
    long timestamp = manager.currentTimestamp();
    feed(timestamp, frame);
    feed(timestamp + 100, frame(0, 128, 128));
    assertEquals(timestamp, renderer.selectCameraFrame(timestamp + 99));
    renderer.onDrawFrame(2);
    assertPixel(79, 18, 0, 5, 1);
    assertPixel(179, 118, 77, 5, HEIGHT - 2);

    renderer.setCameraBrightness(0, 1000, 500);
    renderer.onDrawFrame(1000);
    renderer.onDrawFrame(2000);
    assertPixel(89, 59, 38, 5, HEIGHT - 2);

    renderer.setCameraBrightness(1, 0, 0);
    renderer.onDrawFrame(3000);
    int[] plain = surface.readPixels();
    renderer.setProcessingCamera(true, true);
    renderer.onDrawFrame(1_600_000);
    assertFalse(Arrays.equals(plain, surface.readPixels()));
    renderer.setCameraEnabled(false);
    renderer.onDrawFrame(1_600_001);
    assertPixel(0, 0, 0, 5, HEIGHT - 2);
  }

  @Test
  void badCameraArgumentsAreRefusedAndDisturbNothing() {
    feed(1, frame(90, 128, 128));
    SystemLog.take();
    for (Runnable call : new Runnable[] {()
                                             -> manager.initialize(true, 0, HEIGHT),
             ()
                 -> manager.initialize(true, WIDTH, -1),
             ()
                 -> manager.processFrame(3, null),
             ()
                 -> manager.processFrame(3, new float[15]),
             ()
                 -> yuv.setupYUVFrame(null),
             ()
                 -> yuv.setupYUVFrame(new byte[WIDTH * HEIGHT * 3 / 2 - 1]),
             ()
                 -> new YUVTextureHolder(-2, -2).close(),
             ()
                 -> new YUVTextureHolder(65536, 65536).close(),
             ()
                 -> renderer.setNearAndFarPlane(2, 1),
             () -> renderer.setNearAndFarPlaneRange(0, 1)}) {
      onCamera(call);
      assertTrue(SystemLog.take().contains("E/OSTRIUM_THROW"));
    }
    onCamera(() -> manager.processFrame(2, TOP_ROW_FIRST));
    assertEquals(2, renderer.selectCameraFrame(9));
    renderer.onDrawFrame(2);
    assertPixel(90, 90, 90, 5, 5);
  }

  @Test
  void aLitModelIsDrawnOverThePicture(@TempDir Path folder) throws Exception {
    placeLitTriangle(folder);
    feed(1, frame(200, 128, 128));
    renderer.selectCameraFrame(1);
    renderer.onDrawFrame(2);
    assertPixel(51, 153, 0, WIDTH / 2, HEIGHT / 2);
    assertPixel(200, 200, 200, 2, 2);
  }

  @Test
  void theViewComesBackAfterAPauseTookBothContexts(@TempDir Path folder) throws Exception {
    placeLitTriangle(folder);
    feed(1, frame(90, 128, 128));
    assertEquals(1, renderer.selectCameraFrame(9));
    renderer.onDrawFrame(2);
    assertPixel(90, 90, 90, 5, 5);

    // The phone takes every context, and the camera is never cleaned up.
    renderer.onSurfaceDestroyed();
    onCamera(() -> {
      GLSurface.releaseCurrent();
      cameraSurface.close();
    });
    surface.close();

    // On resume the view draws before the camera is set up again; names start over.
    surface = new GLSurface(WIDTH, HEIGHT);
    cameraSurface = new GLSurface(1, 1, surface);
    surface.makeCurrent();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(WIDTH, HEIGHT);
    renderer.onDrawFrame(3);
    // The camera delivers frames on its own schedule, before its app sets the manager up again.
    SystemLog.take();
    onCamera(() -> {
      cameraSurface.makeCurrent();
      yuv.setupYUVFrame(frame(30, 128, 128));
      manager.processFrame(5, TOP_ROW_FIRST);
      assertEquals(0, GLSurface.takeError());
    });
    String refusals = SystemLog.take();
    for (String call : new String[] {"setupYUVFrame", "processFrame"}) {
      assertTrue(refusals.contains(call + "(): the GL context is not the one of initialize()"));
    }
    assertEquals(0, renderer.selectCameraFrame(9));
    onCamera(() -> {
      manager.initialize(true, WIDTH, HEIGHT);
      yuv.close();
      yuv = new YUVTextureHolder(WIDTH, HEIGHT);
    });
    for (int round = 0; round < 3; round++) {
      feed(10 + round, frame(200 - 50 * round, 128, 128));
      assertEquals(10 + round, renderer.selectCameraFrame(19));
      renderer.onDrawFrame(4 + round);
      assertPixel(200 - 50 * round, 200 - 50 * round, 200 - 50 * round, 5, 5);
      assertPixel(51, 153, 0, WIDTH / 2, HEIGHT / 2);
    }
    assertEquals(0, GLSurface.takeError());
  }

  /**
   * The camera's restarts as the integration guide has the app make them. A manager set up again
   * in a new camera context keeps the renderer's output; cleanup drops it, and the camera switched
   * off and on, here on the camera thread right after initialize, has the next frame add it again.
   */
  @Test
  void theCameraPictureComesBackAfterEachRestartOfTheCamera() {
    Runnable[] restarts = {this::makeTheCameraContextAnew, this::cleanUpTheCameraAndStartAgain};
    long timestamp = 10;
    for (int round = 0; round < 4; round++) {
      restarts[round % restarts.length].run();
      // The first frame after the camera's set-up takes the renderer's output along.
      renderer.onDrawFrame(timestamp);
      int grey = 40 + 50 * round;
      feed(++timestamp, frame(grey, 128, 128));
      assertEquals(timestamp, renderer.selectCameraFrame(timestamp), "after restart " + round);
      renderer.onDrawFrame(timestamp);
      assertPixel(grey, grey, grey, 5, 5);
    }
  }

  private void makeTheCameraContextAnew() {
    onCamera(() -> {
      GLSurface.releaseCurrent();
      cameraSurface.close();
      cameraSurface = new GLSurface(1, 1, surface);
      cameraSurface.makeCurrent();
      manager.initialize(true, WIDTH, HEIGHT);
    });
  }

  private void cleanUpTheCameraAndStartAgain() {
    onCamera(() -> {
      yuv.close();
      manager.cleanup();
      manager.initialize(true, WIDTH, HEIGHT);
      yuv = new YUVTextureHolder(WIDTH, HEIGHT);
      renderer.setCameraEnabled(false);
      renderer.setCameraEnabled(true);
    });
  }

  @Test
  void aPickGivesTheAppsOwnNodeOrNothing() {
    JNINode node = makePickable(place(own(new JNINode()), 0.5f, 0, -5));
    assertNull(renderer.pick(0, 0, 1));
    renderer.onDrawFrame(2);
    // At a distance of 5 the view reaches 2.8 to the right and 2.1 up.
    PickResult hit = renderer.pick(0.25f, -0.2f, 1);
    assertSame(node, hit.node);
    assertEquals(0.2f, hit.x, 0.01);
    assertEquals(-0.42f, hit.y, 0.01);
    assertNull(renderer.pick(0, 0.6f, 1));
    assertSame(node, renderer.pick(0, 0.6f, 2).node);
    assertSame(node, renderer.pickFocused().node);

    node.destroy();
    assertNull(renderer.pick(0, 0, 1));
    node.removeFromParent();
    makePickable(own(renderer.getDetachNode()));
    renderer.onDrawFrame(3);
    assertNull(renderer.pick(0, 0, 1));
    assertNull(renderer.pickFocused());
  }

  @Test
  void callbacksOfAFrameMayCallTheSetters() {
    int[] calls = {0};
    Runnable setters = () -> {
      renderer.setNearAndFarPlane(1, 9);
      renderer.setNearAndFarPlaneRange(1, 9);
      renderer.setCameraBrightness(1, 5, 5);
      renderer.setProcessingCamera(false, false);
      renderer.setCameraEnabled(false);
      calls[0]++;
    };
    JNINode node = makePickable(place(own(new JNINode() {
      @Override
      protected void visibilityChanged(boolean visible) {
        setters.run();
      }
    }),
        0, 0, 0));
    node.setDrivers(own(new JNIDriver() {
      @Override
      protected float[] transform() {
        setters.run();
        return translation(0, 0, -5);
      }
    }));
    renderer.onDrawFrame(2);
    renderer.onSurfaceDestroyed();
    assertEquals(3, calls[0]);
  }

  @Test
  void gettersMakeNewPeersThatOutliveTheRenderer() {
    ARRenderer other = new ARRenderer(null);
    JNINode[] nodes = {other.getWorldNode(), other.getWorldNode(), other.getDetachNode(),
        other.getScreenNode(), other.getUINode(), other.getCameraNode()};
    other.close();
    assertNull(other.getWorldNode());
    nodes[0].setLabel("renamed");
    nodes[0].close();
    assertEquals("[null, renamed, detach, screen, ui, camera]",
        Arrays.stream(nodes).map(node -> own(node).getLabel()).toList().toString());
  }

  @Test
  void detachedContentFliesToTheMiddleOfTheViewUntilItIsCleared() {
    JNINode anchor = place(own(new JNINode()), 20, 0, -5);
    JNINode content = makePickable(own(new JNINode()));
    own(renderer.getSceneGraph()).addNode(anchor, content);
    JNINode[] anchors = {anchor};
    float[][] poses = {translation(20, 0, -5)};
    JNINode detach = own(renderer.getDetachNode());
    JNINode camera = own(renderer.getCameraNode());
    assertNull(SceneGraphUtils.detachWithBestFacingCameraHelper(
        null, detach, anchors, poses, camera, 0, 0));
    DetachmentResult result = own(SceneGraphUtils.detachWithBestFacingCameraHelper(
        renderer, detach, anchors, poses, camera, 1_000_000, 0));
    assertEquals(0.8f, own(result.getAABBFitDriver()).getZoom());
    renderer.onDrawFrame(2);
    assertNull(renderer.pick(0, 0, 1));
    renderer.onDrawFrame(2_000_000);
    assertSame(content, renderer.pick(0, 0, 1).node);

    SceneGraphUtils.clearDetachNode(null);
    SceneGraphUtils.clearDetachNode(renderer);
    renderer.onDrawFrame(2_000_001);
    assertNull(renderer.pick(0, 0, 1));
  }

  @Test
  void aFitDriverFillsTheRenderersViewAndFollowsItsFrames() {
    AABBFitDriver fit = own(new AABBFitDriver(renderer));
    JNINode holder = own(new JNINode());
    JNINode content = makePickable(own(new JNINode()));
    holder.setDrivers(fit);
    own(renderer.getSceneGraph()).addNode(own(renderer.getDetachNode()), holder);
    own(renderer.getSceneGraph()).addNode(holder, content);
    renderer.onDrawFrame(2);
    // At the first zoom the square has 0.8 of the view's height, and so 0.6 of its width.
    assertSame(content, renderer.pick(0.58f, 0.78f, 1).node);
    assertNull(renderer.pick(0.62f, 0, 1));

    fit.setZoom(1, 2, false);
    renderer.onDrawFrame(10_000);
    renderer.onDrawFrame(30_000);
    assertNotEquals(1, fit.getZoom());
    assertEquals(0, own(new AABBFitDriver(null)).getZoom());
  }

  private <T extends NativePeer> T own(T peer) {
    peers.push(peer);
    return peer;
  }

  private void onCamera(Runnable work) {
    CompletableFuture.runAsync(work, cameraThread).join();
  }

  private void feed(long timestamp, byte[] nv21) {
    onCamera(() -> {
      yuv.setupYUVFrame(nv21);
      manager.processFrame(timestamp, TOP_ROW_FIRST);
    });
  }

  private static byte[] frame(int y, int v, int u) {
    byte[] nv21 = new byte[WIDTH * HEIGHT * 3 / 2];
    for (int i = 0; i < nv21.length; i++) {
      nv21[i] = (byte) (i < WIDTH * HEIGHT ? y : i % 2 == 0 ? v : u);
    }
    return nv21;
  }

  private static float[] translation(float x, float y, float z) {
    return new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
  }

  /** In front of the camera, red in ambient and green in diffuse light. */
  private void placeLitTriangle(Path folder) throws Exception {
    String model = folder.resolve("triangle.q3d").toString();
    Process maker = new ProcessBuilder(System.getProperty("quelm.bin") + "/make-model", "triangle",
        model, "--ambient", "0.4,0,0", "--diffuse", "0,0.6,0")
                        .inheritIO()
                        .start();
    assertEquals(0, maker.waitFor());
    JNINode node = place(own(new JNINode()), 0, 0, -5);
    node.setRenderable(own(
        RenderableManager.createModelRenderable(model, own(renderer.getGenericShaderManager()))));
  }

  /** Adds the node to the world. */
  private JNINode place(JNINode node, float x, float y, float z) {
    ConstantDriver driver = own(new ConstantDriver());
    driver.setTransform(translation(x, y, z));
    node.setDrivers(driver);
    own(renderer.getSceneGraph()).addNode(own(renderer.getWorldNode()), node);
    return node;
  }

  /** Gives the node an invisible square from -1 to 1. */
  private JNINode makePickable(JNINode node) {
    node.setRenderable(own(
        RenderableManager.createEmptyRenderable(own(renderer.getGenericShaderManager()), 2, 2)));
    node.setModifiers(own(new PickableModifier()), own(new FocusableModifier()));
    return node;
  }

  private void assertPixel(int red, int green, int blue, int x, int y) {
    int pixel = surface.readPixels()[y * WIDTH + x];
    assertEquals(red, pixel >> 16 & 255, 2.0);
    assertEquals(green, pixel >> 8 & 255, 2.0);
    assertEquals(blue, pixel & 255, 2.0);
  }
}
