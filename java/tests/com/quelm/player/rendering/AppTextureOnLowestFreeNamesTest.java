package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.host.GLSurface;
import com.quelm.player.rendering.renderable.ViewRenderable;
import org.junit.jupiter.api.Test;

/**
 * On GL whose numbers are handed out lowest first, as on phones: its build runs it with stand-ins
 * for glGen* and glDelete* preloaded.
 */
class AppTextureOnLowestFreeNamesTest extends ContentFixture {
  private static final int FRAMES = 10;

  /** Fills the left or the right half. */
  private void showHalf(AbstractRenderable renderable, boolean right) {
    ConstantDriver place = own(new ConstantDriver());
    float half = SIDE / 2f;
    float x = right ? 1.5f * half : half / 2;
    place.setTransform(
        new float[] {half, 0, 0, 0, 0, -SIDE, 0, 0, 0, 0, 0.01f, 0, x, half, -0.5f, 1});
    showInPixels(renderable).setDrivers(place);
  }

  @Test
  void aPictureThatGetsTheNumberOfATextureThatTheAppDeletedInItsLoaderContextShows() {
    showHalf(square(RED), false);
    draw();
    try (GLSurface loader = new GLSurface(1, 1, surface())) {
      loader.makeCurrent();
      int apps = AppGL.makeTexture(GREEN);
      surface().makeCurrent();
      ViewRenderable.glBindTextureInContext(apps);
      loader.makeCurrent();
      AppGL.deleteTexture(apps);
      int next = AppGL.makeTexture(GREEN);
      AppGL.deleteTexture(next);
      assertEquals(apps, next, "the lowest free number comes again");
      surface().makeCurrent();
    }

    showHalf(square(BLUE), true);
    int shown = 0;
    for (int frame = 0; frame < FRAMES; frame++) {
      draw();
      assertPixel(RED, SIDE / 4, SIDE / 2);
      shown += pixelAt(3 * SIDE / 4, SIDE / 2) == BLUE ? 1 : 0;
    }
    assertEquals(FRAMES, shown);
  }
}
