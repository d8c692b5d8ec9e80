package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import android.graphics.Bitmap;
import com.quelm.NativePeer;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.Modifier;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.host.GLSurface;
import com.quelm.host.SystemLog;
import com.quelm.player.scenegraph.JNINode;
import com.quelm.util.NativeLogLevel;
import com.quelm.util.Pictures;
import java.awt.image.BufferedImage;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.IIOImage;
import javax.imageio.ImageIO;
import javax.imageio.ImageWriter;
import javax.imageio.stream.ImageOutputStream;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;

/** Draws content on a small black surface, through the user interface's pass. */
abstract class ContentFixture {
  static final int SIDE = 20;
  static final int LAST = SIDE - 1;
  static final int BLACK = 0xFF000000;
  static final int RED = 0xFFFF0000;
  static final int GREEN = 0xFF00FF00;
  static final int BLUE = 0xFF0000FF;
  static final int WHITE = 0xFFFFFFFF;

  private final List<NativePeer> peers = new ArrayList<>();
  private GLSurface surface;
  private int[] pixels;

  final ARRenderer renderer = own(new ARRenderer(null));
  final GenericShaderManager shaders = own(renderer.getGenericShaderManager());

  /** Closes the peer after the test. */
  final <T extends NativePeer> T own(T peer) {
    peers.add(peer);
    return peer;
  }

  @BeforeEach
  final void createSurface() {
    surface = new GLSurface(SIDE, SIDE);
    surface.makeCurrent();
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(SIDE, SIDE);
    NativeLogLevel.set(NativeLogLevel.DEBUG);
    SystemLog.take();
  }

  /** The view's, current on the test's thread. */
  final GLSurface surface() {
    return surface;
  }

  final void destroySurface() {
    renderer.onSurfaceDestroyed();
    assertEquals(0, GLSurface.takeError());
    surface.close();
  }

  @AfterEach
  final void tidyUp() {
    Bitmap.hostSetRowPadding(0);
    destroySurface();
    peers.forEach(NativePeer::close);
  }

  /** On a node whose units are pixels from the top left. */
  final JNINode showInPixels(AbstractRenderable renderable, Modifier... modifiers) {
    JNINode node = own(new JNINode());
    node.setRenderable(own(renderable));
    node.setModifiers(modifiers);
    own(renderer.getSceneGraph()).addNode(own(renderer.getUINode()), node);
    return node;
  }

  /** Upright, with the square of side 1 filling the surface. The depth is between 0 and 1. */
  final JNINode show(AbstractRenderable renderable, float depth, Modifier... modifiers) {
    ConstantDriver place = own(new ConstantDriver());
    float middle = SIDE / 2f;
    place.setTransform(
        new float[] {SIDE, 0, 0, 0, 0, -SIDE, 0, 0, 0, 0, 0.01f, 0, middle, middle, -depth, 1});
    JNINode node = showInPixels(renderable, modifiers);
    node.setDrivers(place);
    return node;
  }

  final JNINode show(AbstractRenderable renderable) {
    return show(renderable, 0.5f);
  }

  final AbstractRenderable quad(Bitmap bitmap, boolean premultiplied, float width, float height) {
    try (ImageTexture texture = new ImageTexture(bitmap, false, false)) {
      return own(RenderableManager.createTextureRenderable(
          texture, shaders, premultiplied, width, height));
    }
  }

  final AbstractRenderable square(int color) {
    return quad(plain(color), false, 1, 1);
  }

  static Bitmap plain(int color) {
    return Pictures.paint(1, 1, Bitmap.Config.ARGB_8888, (x, y) -> color);
  }

  /** Red and green above blue and white. */
  static Bitmap fourColors(int width, int height, Bitmap.Config config) {
    int[][] colors = {{RED, GREEN}, {BLUE, WHITE}};
    return Pictures.paint(width, height, config, (x, y) -> colors[2 * y / height][2 * x / width]);
  }

  static Bitmap fourColors() {
    return fourColors(2, 2, Bitmap.Config.ARGB_8888);
  }

  /** Of equal frames, so that it does not matter which one is due. */
  static String writeGif(Path folder, int frames) throws Exception {
    BufferedImage picture = new BufferedImage(4, 4, BufferedImage.TYPE_INT_RGB);
    Bitmap colors = fourColors(4, 4, Bitmap.Config.ARGB_8888);
    for (int i = 0; i < 16; i++) {
      picture.setRGB(i % 4, i / 4, colors.getPixel(i % 4, i / 4));
    }
    Path file = folder.resolve("picture.gif");
    try (ImageOutputStream out = ImageIO.createImageOutputStream(file.toFile())) {
      ImageWriter writer = ImageIO.getImageWritersByFormatName("gif").next();
      writer.setOutput(out);
      writer.prepareWriteSequence(null);
      for (int i = 0; i < frames; i++) {
        writer.writeToSequence(new IIOImage(picture, null, null), null);
      }
      writer.endWriteSequence();
    }
    return file.toString();
  }

  /** Unlit, with the four colours on each side. Its material is named "skin". */
  static Path writeCube(Path folder) throws Exception {
    Path file = folder.resolve("cube.q3d");
    String tool = System.getProperty("quelm.bin") + "/make-model";
    ProcessBuilder builder = new ProcessBuilder(tool, "cube", file.toString(), "--name", "skin",
        "--lit", "no", "--texture", writeGif(folder, 1));
    assertEquals(0, builder.start().waitFor());
    return file;
  }

  final void draw() {
    renderer.onDrawFrame(0);
    pixels = surface.readPixels();
  }

  /** As the last frame has it, 0xAARRGGBB. */
  final int pixelAt(int x, int y) {
    return pixels[y * SIDE + x];
  }

  /** Red, green and blue of the last frame, each within 2. */
  final void assertPixel(int expected, int x, int y) {
    int actual = pixels[y * SIDE + x];
    for (int shift = 0; shift < 24; shift += 8) {
      assertTrue(Math.abs((expected >> shift & 0xFF) - (actual >> shift & 0xFF)) <= 2,
          String.format("at %d, %d: %08X and not %08X", x, y, actual, expected));
    }
  }

  final void assertDraws(int color) {
    draw();
    assertPixel(color, SIDE / 2, SIDE / 2);
  }

  final void assertDrawsFourColors() {
    draw();
    assertPixel(RED, 0, 0);
    assertPixel(GREEN, LAST, 0);
    assertPixel(BLUE, 0, LAST);
    assertPixel(WHITE, LAST, LAST);
  }

  static void assertLogged(String text) {
    String log = SystemLog.take();
    assertTrue(log.contains(text), log);
  }
}
