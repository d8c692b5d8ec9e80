package com.quelm.core.scenegraph;

import com.quelm.NativePeer;

/** A node of the scene, as a pick reports it. */
public abstract class Node extends NativePeer {
  protected Node() {}

  protected Node(long ptr) {
    super(ptr);
  }
}
