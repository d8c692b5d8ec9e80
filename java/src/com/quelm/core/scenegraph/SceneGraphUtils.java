package com.quelm.core.scenegraph;

import com.quelm.NativeLibrary;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.scenegraph.JNINode;

/** Takes content off its targets and shows it whole in front of the viewer. These edit the tree. */
public final class SceneGraphUtils {
  static {
    NativeLibrary.load();
  }

  private SceneGraphUtils() {}

  /**
   * Moves the children of each anchor into a new subtree of {@code node}, usually the renderer's
   * detach node. They fly in from the target that faces the camera best.
   *
   * @param matrices each anchor's pose in camera space, as 16 floats in column-major order
   * @param camera the renderer's camera node, to whose view the content is fitted; null for no fit
   * @param duration of the flight, in microseconds
   * @return null, with nothing moved, for a bad argument
   */
  public static DetachmentResult detachWithBestFacingCameraHelper(ARRenderer renderer, JNINode node,
      JNINode[] anchors, float[][] matrices, JNINode camera, long duration, float defaultPitch) {
    return (DetachmentResult) detachWithBestFacingCameraHelper(
        (Object) renderer, node, anchors, matrices, camera, duration, defaultPitch);
  }

  /** Removes all children of the renderer's detach node. */
  public static void clearDetachNode(ARRenderer renderer) {
    clearDetachNode((Object) renderer);
  }

  private static native Object detachWithBestFacingCameraHelper(Object renderer, Object node,
      Object[] anchors, float[][] matrices, Object camera, long duration, float defaultPitch);

  private static native void clearDetachNode(Object renderer);
}
