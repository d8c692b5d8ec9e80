package com.quelm.core.rendering;

import com.quelm.core.scenegraph.Node;

/** What a pick has found. */
public final class PickResult {
  /** The very object that the app made; it is not a new peer. */
  public final Node node;
  /** Where the node's box was hit, in the node's own coordinates; 0 for a focused pick. */
  public final float x;
  public final float y;

  /** Called by native code. */
  private PickResult(Node node, float x, float y) {
    this.node = node;
    this.x = x;
    this.y = y;
  }
}
