package com.quelm.core.scenegraph;

import com.quelm.player.scenegraph.JNINode;

/** Takes the renderer's steps one at a time, without GL. */
final class SceneProbe {
  static {
    System.loadLibrary("quelm_probe");
  }

  private SceneProbe() {}

  static float[] translation(float x, float y, float z) {
    return new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
  }

  /** Evaluates the node, which must be in a scene graph, and gives its local matrix. */
  static native float[] matrixOf(JNINode node);

  /** Evaluates the node, and gives "name=value " for each of its own modifiers' values. */
  static native String modifiersOf(JNINode node);

  /** Settles the visibility of a frame in which just these nodes were drawn. */
  static native void drawOnly(JNINode... nodes);

  static native void advanceTo(long microseconds);

  /** The PickResult of a hit on the node, which must be in a scene graph. */
  static native Object pickResultOf(Object node);

  /**
   * Gives the caller pickResultOf and, as helperNodesOf, the native of
   * DetachmentResult.getHelperNodes, so that their classes are looked up with the caller's class
   * loader.
   */
  static native void bindIsolatedCaller(Class<?> caller);

  /** Without a flight, and with a default pitch of 0.5. */
  static native DetachmentResult detach(
      JNINode node, JNINode[] anchors, float[][] matrices, JNINode camera);
}
