package com.quelm.player.rendering;

import com.quelm.NativeLibrary;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;

/** Makes pictures and models for nodes, on any thread. The caller closes what it gets. */
public final class RenderableManager {
  static {
    NativeLibrary.load();
  }

  private RenderableManager() {}

  /**
   * A rectangle about the node's origin that faces +z. With a side of 0 it is one unit high and has
   * the shape of the picture.
   *
   * @param premultipliedAlpha whether the colours are already multiplied by their alpha
   */
  public static AbstractRenderable createTextureRenderable(ImageTexture texture,
      GenericShaderManager shaderManager, boolean premultipliedAlpha, float width, float height) {
    return (AbstractRenderable) createTextureRenderable(
        (Object) texture, shaderManager, premultipliedAlpha, width, height);
  }

  /** The model in a Q3D file; null when the file is missing or broken, and the log says why. */
  public static AbstractRenderable createModelRenderable(
      String path, GenericShaderManager shaderManager) {
    return (AbstractRenderable) createModelRenderable(path, (Object) shaderManager);
  }

  /** An invisible rectangle, which can be picked and measured. */
  public static AbstractRenderable createEmptyRenderable(
      GenericShaderManager shaderManager, float width, float height) {
    return (AbstractRenderable) createEmptyRenderable((Object) shaderManager, width, height);
  }

  private static native Object createTextureRenderable(
      Object texture, Object shaderManager, boolean premultipliedAlpha, float width, float height);

  private static native Object createModelRenderable(String path, Object shaderManager);

  private static native Object createEmptyRenderable(
      Object shaderManager, float width, float height);
}
