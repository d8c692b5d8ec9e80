package com.quelm.core.scenegraph;

import com.quelm.NativePeer;

/**
 * A property of a node and, unless its class says otherwise, of all below it; the nearest of a kind
 * wins. Changes may be made on any thread and show in the next frame. Nodes keep the native
 * modifier alive when its peer is closed.
 */
public abstract class Modifier extends NativePeer {
  protected Modifier(long ptr) {
    super(ptr);
  }

  /** A disabled modifier is in force nowhere. */
  public abstract void setEnabled(boolean enabled);
}
