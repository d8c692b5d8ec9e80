package com.quelm.core.rendering.opengl.renderables;

import com.quelm.core.model.Player;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.VideoTexture;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;

/** A video, one unit high and centred on its node, with an overlay for the state of playback. */
public final class VideoRenderable extends AbstractRenderable {
  /**
   * Any overlay may be null; the idle one also shows after a failure. With a null texture the peer
   * is born closed.
   *
   * @param autoPlay open the player when first seen, in place of waiting for the texture's play
   */
  public VideoRenderable(Player player, VideoTexture texture, GenericShaderManager shaderManager,
      AbstractRenderable idleOverlay, AbstractRenderable doneOverlay,
      AbstractRenderable openingOverlay, AbstractRenderable bufferingOverlay, boolean autoPlay) {
    super(alloc(player, texture, shaderManager, idleOverlay, doneOverlay, openingOverlay,
        bufferingOverlay, autoPlay));
  }

  /**
   * Stands in for the picture until the video has opened, after a failure and at its end. Null
   * removes it. It must not contain this renderable.
   */
  public void setPreviewRenderable(AbstractRenderable preview) {
    setPreviewRenderable(ptr, preview);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(Object player, Object texture, Object shaderManager,
      Object idleOverlay, Object doneOverlay, Object openingOverlay, Object bufferingOverlay,
      boolean autoPlay);

  private static native void delete(long handle);

  private static native void setPreviewRenderable(long handle, Object renderable);
}
