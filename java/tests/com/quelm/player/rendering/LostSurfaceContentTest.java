package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertEquals;

import android.graphics.Bitmap;
import com.quelm.NativePeer;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.host.GLSurface;
import com.quelm.player.scenegraph.JNINode;
import com.quelm.util.Pictures;
import java.util.ArrayDeque;
import java.util.Deque;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * Losses of the view's context in GLSurfaceView's order: the old context is released and
 * destroyed before the new one is made, which may then have the old one's handle. The test's own
 * thread is the render thread.
 */
class LostSurfaceContentTest {
  private static final int SIDE = 20;
  private static final int LOSSES = 40;
  private static final int RED = 0xFFFF0000;

  private final Deque<NativePeer> peers = new ArrayDeque<>();
  private final ARRenderer renderer = own(new ARRenderer(null));
  private GLSurface view = new GLSurface(SIDE, SIDE);

  @AfterEach
  void tidyUp() {
    renderer.onSurfaceDestroyed();
    peers.forEach(NativePeer::close);
    view.close();
  }

  // A textured quad of the lost surface, reset before onSurfaceCreated in the new context, deletes
  // none of the app's objects there, whose numbers are those of the lost surface's.
  @Test
  void aQuadResetBeforeTheNewSurfaceDeletesNoneOfTheAppsObjects() {
    AbstractRenderable quad = redQuad();
    view.makeCurrent();
    showTheSurface(0);
    for (int loss = 1; loss <= LOSSES; loss++) {
      GLSurface.releaseCurrent();
      view.close();
      view = new GLSurface(SIDE, SIDE);
      view.makeCurrent();
      AppObjects objects = new AppObjects();
      quad.reset();
      showTheSurface(loss);
      assertEquals(AppObjects.ALL, objects.intact(), "after loss " + loss);
      assertEquals(0, GLSurface.takeError());
    }
  }

  private AbstractRenderable redQuad() {
    Bitmap red = Pictures.paint(1, 1, Bitmap.Config.ARGB_8888, (x, y) -> RED);
    AbstractRenderable quad;
    try (ImageTexture texture = new ImageTexture(red, false, false)) {
      quad = own(RenderableManager.createTextureRenderable(
          texture, own(renderer.getGenericShaderManager()), false, 1, 1));
    }
    ConstantDriver place = own(new ConstantDriver());
    float middle = SIDE / 2f;
    place.setTransform(
        new float[] {SIDE, 0, 0, 0, 0, -SIDE, 0, 0, 0, 0, 0.01f, 0, middle, middle, -0.5f, 1});
    JNINode node = own(new JNINode());
    node.setRenderable(quad);
    node.setDrivers(place);
    own(renderer.getSceneGraph()).addNode(own(renderer.getUINode()), node);
    return quad;
  }

  private void showTheSurface(long frame) {
    renderer.onSurfaceCreated();
    renderer.onSurfaceChanged(SIDE, SIDE);
    renderer.onDrawFrame(frame);
    int pixel = view.readPixels()[SIDE / 2 * SIDE + SIDE / 2];
    assertEquals(RED, pixel | 0xFF000000, String.format("the quad shows %08X", pixel));
  }

  private <T extends NativePeer> T own(T peer) {
    peers.push(peer);
    return peer;
  }
}
