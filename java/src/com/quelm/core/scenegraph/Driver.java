package com.quelm.core.scenegraph;

import com.quelm.NativePeer;

/**
 * One factor of a node's matrix. Matrices are 16 floats, column by column. Nodes keep the native
 * driver alive when its peer is closed.
 */
public abstract class Driver extends NativePeer {
  protected Driver() {}

  protected Driver(long ptr) {
    super(ptr);
  }
}
