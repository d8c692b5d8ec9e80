package com.quelm.core.scenegraph;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.host.SystemLog;
import com.quelm.player.scenegraph.JNINode;
import org.junit.jupiter.api.Test;

class SceneGraphTest {
  private static final String HEAD = "SceneGraph:\n+ N4core10scenegraph4NodeE\n";

  @Test
  void refusedEditsLeaveTheTreeAsItWas() {
    try (var graph = new SceneGraph(); var a = new JNINode(); var b = new JNINode()) {
      graph.addNodeToRoot(null);
      assertEquals("SceneGraph:\n", graph.toString());

      a.setLabel("a");
      b.setLabel("b");
      b.setEnabled(false);
      graph.addNodeToRoot(a);
      graph.addNode(a, b);
      graph.addNodeToRoot(b);
      assertTrue(SystemLog.take().contains("already a child to some other node"));
      graph.addNode(null, b);
      graph.addNode(a, null);
      graph.removeNode(null);
      a.setLabel(null);
      String onlyA = HEAD + "    + a (N10scenegraph7JNINodeE)\n";
      String both = onlyA + "        - b (N10scenegraph7JNINodeE)\n";
      assertEquals(both, graph.toString());

      graph.removeNode(a);
      graph.addNode(b, a);
      assertEquals(HEAD, graph.toString());
      graph.addNodeToRoot(a);
      assertEquals(both, graph.toString());
      b.removeFromParent();
      assertEquals(onlyA, graph.toString());
    }
  }

  @Test
  void aNodeOutlivesItsPeer() {
    try (var graph = new SceneGraph()) {
      var node = new JNINode();
      node.setLabel("Zürich 🌍");
      graph.addNodeToRoot(node);
      node.destroy();
      assertEquals("Zürich 🌍", node.getLabel());
      assertTrue(node.isEnabled());

      node.close();
      assertNull(node.getLabel());
      assertFalse(node.isEnabled());
      assertEquals(HEAD + "    + Zürich 🌍 (N10scenegraph7JNINodeE)\n", graph.toString());
    }
  }

  @Test
  void aConstantDriverTakesOnlyWholeMatrices() {
    try (var driver = new ConstantDriver()) {
      float[] matrix = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
      driver.setTransform(matrix);
      driver.setTransform(null);
      driver.setTransform(new float[15]);
      assertArrayEquals(matrix, driver.getTransform());
    }
  }
}
