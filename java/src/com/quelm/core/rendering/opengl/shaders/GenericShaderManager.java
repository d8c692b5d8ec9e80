package com.quelm.core.rendering.opengl.shaders;

import com.quelm.NativePeer;

/** The shader programs of a renderer. Get it from the renderer and hand it to renderables. */
public final class GenericShaderManager extends NativePeer {
  /** Called by native code. */
  private GenericShaderManager(long ptr) {
    super(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native void delete(long handle);
}
