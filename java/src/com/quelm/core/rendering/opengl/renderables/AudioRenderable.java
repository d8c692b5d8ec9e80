package com.quelm.core.rendering.opengl.renderables;

import com.quelm.core.model.Player;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.opengl.shaders.GenericShaderManager;

/** A sound on a node, and an overlay that shows what it is doing. Any thread may control it. */
public final class AudioRenderable extends AbstractRenderable {
  /**
   * Any overlay may be null. With a null player the peer is born closed.
   *
   * @param autoPause pause when hidden, and undo any pause when seen again
   * @param autoPlay open the player when first seen
   */
  public AudioRenderable(Player player, GenericShaderManager shaderManager,
      AbstractRenderable stoppedOverlay, AbstractRenderable playingOverlay,
      AbstractRenderable openingOverlay, boolean autoPause, boolean autoPlay) {
    super(alloc(player, shaderManager, stoppedOverlay, playingOverlay, openingOverlay, autoPause,
        autoPlay));
  }

  /** False while the player is stalled. */
  public native boolean isPlaying();

  /** A sound that opens while it is hidden waits until it is seen. */
  public native void play();

  /** Ignored while the player is opening. */
  public native void pause();

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native long alloc(Object player, Object shaderManager, Object stoppedOverlay,
      Object playingOverlay, Object openingOverlay, boolean autoPause, boolean autoPlay);

  private static native void delete(long handle);
}
