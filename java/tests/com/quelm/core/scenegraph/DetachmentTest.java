package com.quelm.core.scenegraph;

import static com.quelm.core.scenegraph.SceneProbe.advanceTo;
import static com.quelm.core.scenegraph.SceneProbe.detach;
import static com.quelm.core.scenegraph.SceneProbe.matrixOf;
import static com.quelm.core.scenegraph.SceneProbe.modifiersOf;
import static com.quelm.core.scenegraph.SceneProbe.translation;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.core.scenegraph.drivers.AABBFitDriver;
import com.quelm.player.scenegraph.JNINode;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class DetachmentTest extends SceneFixture {
  private final JNINode content = own(new JNINode());
  private final JNINode[] anchors = {addToRoot(new JNINode()), addToRoot(new JNINode())};
  private final float[][] poses = {translation(0, 0, -5), translation(2, 0, -5)};

  @BeforeEach
  void placeContent() {
    content.setLabel("content");
    graph.addNode(anchors[1], content);
  }

  @Test
  void badArgumentsMoveNothing() {
    String before = graph.toString();
    assertNull(detach(null, anchors, poses, null));
    assertNull(detach(content, anchors, poses, null));
    assertNull(detach(node, null, poses, null));
    assertNull(detach(node, new JNINode[0], poses, null));
    assertNull(detach(node, new JNINode[] {anchors[1], null}, poses, null));
    assertNull(detach(node, anchors, null, null));
    assertNull(detach(node, anchors, new float[][] {IDENTITY}, null));
    assertNull(detach(node, anchors, new float[][] {IDENTITY, null}, null));
    assertNull(detach(node, anchors, new float[][] {IDENTITY, new float[15]}, null));
    assertEquals(before, graph.toString());
  }

  @Test
  void theResultHandsOutPlainNodes() {
    // A node that is no camera counts as none.
    DetachmentResult result = own(detach(node, anchors, poses, node));
    JNINode helper = own(result.getHelperNodes()[1]);
    assertArrayEquals(translation(2, 0, 0), matrixOf(helper));
    helper.destroy();
    helper.setLabel("helper");
    assertTrue(graph.toString().contains("+ helper (N4core10scenegraph4NodeE)\n"
        + " ".repeat(20) + "+ content"));

    assertNull(result.getBackdropNodes()[1]);
    assertEquals("mask=0 opacity=1 pass=150 ", modifiersOf(result.getBackdropNodes()[0]));
    JNINode image = own(result.getImageNodes()[1]);
    assertEquals("mask=0 opacity=1 pass=160 ", modifiersOf(image));
    result.setImageNodesDimmed(true);
    advanceTo(1);
    advanceTo(300_001);
    assertEquals("mask=0 opacity=0.5 pass=160 ", modifiersOf(image));
  }

  @Test
  void theFitDriverFollowsGestures() {
    AABBFitDriver fit = own(own(detach(node, anchors, poses, null)).getAABBFitDriver());
    fit.setZoom(10, 0, true);
    fit.setPanning(2, -0.5f, 0, 0, true);
    fit.setBouncePanning(false);
    assertEquals(6, fit.getZoom());
    assertArrayEquals(new float[] {1, -0.5f}, fit.getPanning());
    fit.setBounceZoom(false);
    assertEquals(3, fit.getZoom());

    assertFalse(fit.allowsYawAndPitch());
    fit.setAllowsYawAndPitch(true);
    advanceTo(1);
    advanceTo(500_001);
    assertEquals(0.5f, fit.getPitch());
    fit.setYaw(1, 9, true);
    fit.setPitch(0.25f, 9, true);
    assertEquals(1, fit.getYaw());
    assertEquals(0.25f, fit.getPitch());
  }
}
