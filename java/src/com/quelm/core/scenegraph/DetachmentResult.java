package com.quelm.core.scenegraph;

import com.quelm.NativePeer;
import com.quelm.core.scenegraph.drivers.AABBFitDriver;
import com.quelm.player.scenegraph.JNINode;

/**
 * The nodes that show detached content. Each array has one element for each anchor. Every getter
 * makes new peers, which the caller closes.
 */
public final class DetachmentResult extends NativePeer {
  /** Called by native code. */
  private DetachmentResult(long ptr) {
    super(ptr);
  }

  /** Fades the image nodes to half their opacity, or back. */
  public void setImageNodesDimmed(boolean dimmed) {
    setImageNodesDimmed(ptr, dimmed);
  }

  public AABBFitDriver getAABBFitDriver() {
    return (AABBFitDriver) getAABBFitDriver(ptr);
  }

  /** The new parents of the content. */
  public JNINode[] getHelperNodes() {
    return (JNINode[]) getHelperNodes(ptr);
  }

  /** Nodes for pictures of the targets. */
  public JNINode[] getImageNodes() {
    return (JNINode[]) getImageNodes(ptr);
  }

  /** A node behind the picture of the target that faced the camera best; null for the others. */
  public JNINode[] getBackdropNodes() {
    return (JNINode[]) getBackdropNodes(ptr);
  }

  @Override
  protected void release(long handle) {
    delete(handle);
  }

  private static native void delete(long handle);

  private static native void setImageNodesDimmed(long handle, boolean dimmed);

  private static native Object getAABBFitDriver(long handle);

  private static native Object[] getHelperNodes(long handle);

  private static native Object[] getImageNodes(long handle);

  private static native Object[] getBackdropNodes(long handle);
}
