package com.quelm.player.rendering;

import android.graphics.Bitmap;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.scenegraph.modifiers.DepthGroupModifier;
import com.quelm.core.scenegraph.modifiers.MaterialModifier;
import com.quelm.core.scenegraph.modifiers.OpacityModifier;
import com.quelm.player.rendering.renderable.ViewRenderable;
import com.quelm.player.scenegraph.JNINode;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class ViewRenderableTest extends ContentFixture {
  /** Sends its bitmap once, as an app does when the view has changed. */
  private final class View extends ViewRenderable {
    Bitmap pending;
    boolean ready = true;
    boolean failing;

    View(Bitmap first, AbstractRenderable placeholder) {
      super(shaders, placeholder);
      pending = first;
    }

    @Override
    protected boolean preRender() {
      if (failing) {
        throw new IllegalStateException("the view is broken");
      }
      if (pending != null) {
        updateTexture(pending);
        pending = null;
      }
      return ready;
    }
  }

  @Test
  void followsItsBitmapsAndItsAspectRatio() {
    View view = new View(plain(BLUE), null);
    show(view);
    assertDraws(BLUE);

    Bitmap.hostSetRowPadding(8);
    view.pending = fourColors(4, 4, Bitmap.Config.RGB_565);
    assertDrawsFourColors();

    view.setAspectRatio(0.5f);
    draw();
    assertPixel(BLACK, 4, 0);
    assertPixel(RED, 5, 0);
  }

  @Test
  void keepsItsPictureWhenAnUpdateCannotBeMade() throws Exception {
    View view = new View(fourColors(), null);
    view.updateTexture(plain(RED));
    show(view);
    draw();

    Bitmap unlockable = plain(RED);
    unlockable.hostSetLockable(false);
    view.updateTexture(unlockable);
    assertLogged("ViewRenderableJNI: Could not lock pixels!");
    view.updateTexture(Bitmap.createBitmap(1, 1, Bitmap.Config.ALPHA_8));
    assertLogged("Unsupported bitmap format");
    Thread withoutContext = new Thread(() -> {
      view.updateTexture(plain(RED));
      ViewRenderable.glBindTextureInContext(1);
      ViewRenderable.glDeleteTextureInContext(1);
    });
    withoutContext.start();
    withoutContext.join();
    assertDrawsFourColors();
  }

  @Test
  void theAppsOwnTexturesDoNotConfuseIt() {
    show(new View(fourColors(), null));
    draw();
    ViewRenderable.glBindTextureInContext(77);
    assertDrawsFourColors();
    ViewRenderable.glBindTextureInContext(77);
    ViewRenderable.glDeleteTextureInContext(77);
    assertDrawsFourColors();
  }

  @Test
  void thePlaceholderShowsUnlessJavaSaysYes() {
    View view = new View(plain(RED), square(GREEN));
    show(view);
    view.ready = false;
    assertDraws(GREEN);
    view.ready = true;
    assertDraws(RED);
    view.failing = true;
    assertDraws(GREEN);
    view.failing = false;
    view.destroy();
    assertDraws(GREEN);
  }

  @Test
  void takesANewPictureAfterAResetAndAfterASurfaceThatItMissed() {
    View view = new View(plain(RED), null);
    JNINode node = show(view);
    draw();
    view.reset();
    assertDraws(BLACK);
    view.pending = plain(GREEN);
    assertDraws(GREEN);

    node.setRenderable(null);
    destroySurface();
    createSurface();
    node.setRenderable(view);
    view.pending = fourColors();
    assertDrawsFourColors();
  }

  @Test
  void blendsByItsOpacityAlsoAfterAPremultipliedQuad() {
    OpacityModifier half = own(new OpacityModifier());
    half.setOpacity(0.5f);
    show(new View(plain(RED), null), 0.2f, half, own(new DepthGroupModifier(1)));
    show(quad(plain(BLUE), true, 1, 1));
    assertDraws(0xFF80007F);
  }

  @Test
  void anOccluderHidesItOnlyFromBehind(@TempDir Path folder) throws Exception {
    MaterialModifier occluder = own(new MaterialModifier("skin"));
    occluder.setUseBlending(false);
    occluder.setOpacity(0);
    show(RenderableManager.createModelRenderable(writeCube(folder).toString(), shaders), 0.5f,
        occluder);
    show(new View(plain(GREEN), null), 0.8f);
    assertDraws(BLACK);
    show(new View(plain(RED), null), 0.2f);
    assertDraws(RED);
  }
}
