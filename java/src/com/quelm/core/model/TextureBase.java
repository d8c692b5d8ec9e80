package com.quelm.core.model;

import com.quelm.NativePeer;

/** A picture or a video that a material can show. */
public abstract class TextureBase extends NativePeer {
  protected TextureBase() {}

  protected TextureBase(long ptr) {
    super(ptr);
  }
}
