package com.quelm.player.rendering;

import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import android.graphics.Bitmap;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;
import com.quelm.core.scenegraph.DetachmentResult;
import com.quelm.core.scenegraph.SceneGraphUtils;
import com.quelm.core.scenegraph.modifiers.MaterialModifier;
import com.quelm.core.scenegraph.modifiers.OpacityModifier;
import com.quelm.core.scenegraph.modifiers.PickableModifier;
import com.quelm.player.rendering.renderable.ThrobberRenderable;
import com.quelm.player.rendering.renderable.ViewRenderable;
import com.quelm.player.scenegraph.JNINode;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;
import org.junit.jupiter.params.provider.ValueSource;

class RenderableManagerTest extends ContentFixture {
  @TempDir Path folder;

  @ParameterizedTest
  @EnumSource(names = {"ARGB_8888", "RGB_565"})
  void aPaddedBitmapShowsUprightAndComesBack(Bitmap.Config config) {
    Bitmap.hostSetRowPadding(12);
    Bitmap bitmap = fourColors(3, 2, config);
    AbstractRenderable quad = quad(bitmap, false, 1, 1);
    assertTrue(bitmap.hostIsLeftTidy());
    bitmap.recycle();
    show(quad);
    assertDrawsFourColors();

    quad.reset();
    assertDrawsFourColors();
    quad.close();
    quad.reset();
    destroySurface();
    createSurface();
    assertDrawsFourColors();
  }

  @ParameterizedTest
  @ValueSource(booleans = {false, true})
  void opacityFadesBothKindsOfAlpha(boolean premultiplied) {
    OpacityModifier opacity = own(new OpacityModifier());
    JNINode front = show(quad(plain(RED), premultiplied, 1, 1), 0.2f, opacity);
    show(square(BLUE));
    opacity.setOpacity(0.5f);
    assertDraws(0xFF80007F);
    opacity.setOpacity(0);
    assertDraws(BLUE);

    opacity.setOpacity(1);
    front.setRenderable(quad(plain(0x80800000), premultiplied, 1, 1));
    assertDraws(premultiplied ? 0xFF80007F : 0xFF40007F);
  }

  @ParameterizedTest
  @ValueSource(floats = {0, Float.NaN})
  void withoutASizeAQuadHasThePicturesShapeOrIsSquare(float height) {
    Bitmap tall = fourColors(2, 4, Bitmap.Config.ARGB_8888);
    JNINode node = show(quad(tall, false, 7, height));
    draw();
    assertPixel(BLACK, 4, 0);
    assertPixel(RED, 5, 0);

    node.setRenderable(
        own(RenderableManager.createTextureRenderable(null, shaders, false, 0.1f, height)));
    draw();
    assertPixel(WHITE, 0, 0);
  }

  @Test
  void anEmptyRenderableIsUnseenButCanBePicked() {
    show(square(BLUE));
    JNINode area = show(RenderableManager.createEmptyRenderable(shaders, 0.5f, 1), 0.2f,
        own(new PickableModifier()));
    assertDraws(BLUE);
    assertSame(area, renderer.pick(0.4f, 0.9f, 1).node);
    assertNull(renderer.pick(0.6f, 0.9f, 1));
  }

  @Test
  void aTextureWithoutAPictureSaysWhyAndIsHarmless() {
    Bitmap unlockable = fourColors();
    unlockable.hostSetLockable(false);
    Bitmap mask = Bitmap.createBitmap(2, 2, Bitmap.Config.ALPHA_8);
    assertImageless(new ImageTexture((Bitmap) null, false, false), "Could not get bitmap info!");
    assertImageless(new ImageTexture(unlockable, false, false), "Could not lock pixels!");
    assertImageless(new ImageTexture(mask, false, false), "Unsupported bitmap format");
    assertImageless(new ImageTexture("/none", false, false), "allocWithPath: /none failed");
    assertImageless(new ImageTexture((String) null, false, false), "allocWithPath:  failed");
    assertTrue(mask.hostIsLeftTidy());
  }

  private void assertImageless(ImageTexture texture, String reason) {
    assertLogged(reason);
    assertFalse(own(texture).hasImageData());
    show(RenderableManager.createTextureRenderable(texture, shaders, false, 0, 0));
    draw();
  }

  @ParameterizedTest
  @ValueSource(ints = {1, 2})
  void aStillOrAnimatedFileShows(int frames) throws Exception {
    ImageTexture texture = own(new ImageTexture(writeGif(folder, frames), false, false));
    assertTrue(texture.hasImageData());
    show(RenderableManager.createTextureRenderable(texture, shaders, false, 0, 0));
    assertDrawsFourColors();
  }

  @Test
  void aModelFromAFileShowsItsOwnTextureOrAModifiers() throws Exception {
    JNINode node =
        show(RenderableManager.createModelRenderable(writeCube(folder).toString(), shaders));
    draw();
    assertPixel(RED, 5, 5);
    assertPixel(BLUE, 5, 15);

    MaterialModifier skin = own(new MaterialModifier("skin"));
    skin.setTexture(own(new ImageTexture(plain(GREEN), true, true)));
    node.setModifiers(skin);
    assertDraws(GREEN);
  }

  @Test
  void aMissingOrBrokenModelIsNull() throws Exception {
    assertNull(RenderableManager.createModelRenderable(null, shaders));
    assertNull(RenderableManager.createModelRenderable("/none", shaders));
    assertLogged("Could not open model file /none");

    Path file = writeCube(folder);
    byte[] good = Files.readAllBytes(file);
    byte[] badMagic = good.clone();
    badMagic[0] = 'X';
    byte[] badMaterialIndex = good.clone();
    badMaterialIndex[good.length - 4] = 7;
    for (byte[] bytes : new byte[][] {badMagic, badMaterialIndex, Arrays.copyOf(good, 200)}) {
      Files.write(file, bytes);
      assertNull(RenderableManager.createModelRenderable(file.toString(), shaders));
      assertLogged("Could not read model data from " + file + "; reason: ");
    }
  }

  @Test
  void aThrobberScalesWhatItShowsAndNeedsSomethingToShow() {
    show(new ThrobberRenderable(null, 1));
    ThrobberRenderable throbber = new ThrobberRenderable(square(RED), 0.5f);
    show(throbber);
    assertDraws(RED);
    assertPixel(BLACK, 1, SIDE / 2);
    throbber.reset();
    assertDraws(RED);
  }

  /** What shows another renderable. */
  enum Shell {
    THROBBER {
      @Override
      AbstractRenderable around(AbstractRenderable inner, GenericShaderManager shaders) {
        return new ThrobberRenderable(inner, 1);
      }
    },
    VIEW_WITHOUT_PICTURE {
      @Override
      AbstractRenderable around(AbstractRenderable inner, GenericShaderManager shaders) {
        return new ViewRenderable(shaders, inner) {
          @Override
          protected boolean preRender() {
            return false;
          }
        };
      }
    };

    abstract AbstractRenderable around(AbstractRenderable inner, GenericShaderManager shaders);
  }

  @ParameterizedTest
  @EnumSource(Shell.class)
  void shellsInShellsDeeperThanTheStackAreDrawnPickedResetAndFreed(Shell shell) {
    AbstractRenderable shown = square(RED);
    for (int depth = 0; depth < 50_000; ++depth) {
      AbstractRenderable inner = shown;
      shown = shell.around(inner, shaders);
      if (depth > 0) {
        inner.close();
      }
    }
    JNINode node = show(shown, 0.5f, own(new PickableModifier()));
    assertDraws(RED);
    assertSame(node, renderer.pick(0, 0, 1).node);
    shown.reset();
    assertDraws(RED);
    // Fitting detached content to the view measures its box.
    JNINode[] anchors = {own(renderer.getUINode())};
    float[][] poses = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1}};
    DetachmentResult detached = own(SceneGraphUtils.detachWithBestFacingCameraHelper(renderer,
        own(renderer.getDetachNode()), anchors, poses, own(renderer.getCameraNode()), 0, 0));
    detached.setImageNodesDimmed(false);
    renderer.onDrawFrame(1_000_000);
    // The fit puts the square off the middle of the view, turned by the clock: enlarged, it is hit.
    assertSame(node, renderer.pick(0, 0, 100).node);
    // The outermost shell dies last, with all that it shows.
    node.setRenderable(null);
    shown.close();
    assertDraws(BLACK);
  }
}
