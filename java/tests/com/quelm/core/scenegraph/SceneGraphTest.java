package com.quelm.core.scenegraph;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.NativePeer;
import com.quelm.core.rendering.AbstractRenderable;
import com.quelm.core.rendering.PickResult;
import com.quelm.core.scenegraph.drivers.ConstantDriver;
import com.quelm.core.scenegraph.modifiers.PickableModifier;
import com.quelm.host.GLSurface;
import com.quelm.host.SystemLog;
import com.quelm.player.rendering.ARRenderer;
import com.quelm.player.rendering.RenderableManager;
import com.quelm.player.scenegraph.JNINode;
import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.util.concurrent.FutureTask;
import org.junit.jupiter.api.Test;

class SceneGraphTest {
  private static final String HEAD = "SceneGraph:\n+ N4core10scenegraph4NodeE\n";
  private static final int DEEP = 50_000;
  private static final int DUMPED = 5_000;

  /** On a thread of its own, which has the stack that a Java thread gets by default. */
  private static void onDefaultStack(Runnable work) throws Exception {
    FutureTask<Void> task = new FutureTask<>(work, null);
    new Thread(task).start();
    task.get();
  }

  /** Peers of a chain below the parent, if any, top first. Each joins it as the new leaf. */
  private static JNINode[] chain(SceneGraph graph, JNINode parent) {
    JNINode[] nodes = new JNINode[DEEP];
    JNINode leaf = parent;
    for (int i = 0; i < DEEP; ++i) {
      nodes[i] = new JNINode();
      if (leaf != null) {
        graph.addNode(leaf, nodes[i]);
      }
      leaf = nodes[i];
    }
    return nodes;
  }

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
  void aChainDeeperThanTheStackIsAddedDrawnPickedRemovedAndFreed() throws Exception {
    onDefaultStack(() -> {
      try (var surface = new GLSurface(8, 8); var renderer = new ARRenderer(null);
           var graph = renderer.getSceneGraph(); var world = renderer.getWorldNode();
           var shaders = renderer.getGenericShaderManager();
           var box = RenderableManager.createEmptyRenderable(shaders, 2, 2);
           var pickable = new PickableModifier(); var ahead = new ConstantDriver()) {
        surface.makeCurrent();
        renderer.onSurfaceCreated();
        renderer.onSurfaceChanged(surface.width, surface.height);
        ahead.setTransform(new float[] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1});

        JNINode[] outside = chain(graph, null);
        graph.addNode(world, outside[0]);
        assertDrawnAndPicked(renderer, outside, box, pickable, ahead);
        renderer.onSurfaceDestroyed();
        renderer.onSurfaceCreated();
        outside[0].removeFromParent();
        // The top dies last, with all the chain below it.
        for (int i = DEEP - 1; i >= 0; --i) outside[i].close();

        JNINode[] inside = chain(graph, world);
        assertDrawnAndPicked(renderer, inside, box, pickable, ahead);
        graph.removeNode(inside[0]);
        renderer.onDrawFrame(3);
        assertNull(renderer.pick(0, 0, 1));
        for (JNINode node : inside) node.close();
        renderer.onSurfaceDestroyed();
      }
    });
  }

  private static void assertDrawnAndPicked(ARRenderer renderer, JNINode[] chain,
      AbstractRenderable box, PickableModifier pickable, ConstantDriver ahead) {
    chain[0].setDrivers(ahead);
    chain[DEEP - 1].setRenderable(box);
    chain[DEEP - 1].setModifiers(pickable);
    // The first frame fits the near and far planes to what is drawn.
    renderer.onDrawFrame(1);
    renderer.onDrawFrame(2);
    assertSame(chain[DEEP - 1], renderer.pick(0, 0, 1).node);
  }

  @Test
  void aDeepChainIsDumpedFourSpacesALevel() throws Exception {
    onDefaultStack(() -> {
      try (var graph = new SceneGraph()) {
        StringBuilder expected = new StringBuilder(HEAD);
        JNINode parent = null;
        for (int i = 0; i < DUMPED; ++i) {
          JNINode node = new JNINode();
          if (parent == null) {
            graph.addNodeToRoot(node);
          } else {
            graph.addNode(parent, node);
            parent.close();
          }
          parent = node;
          expected.append("    ".repeat(i + 1)).append("+ N10scenegraph7JNINodeE\n");
        }
        parent.close();
        assertEquals(expected.toString(), graph.toString());
      }
    });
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

  /** Its natives are bound to a copy of it that a class loader of its own defines. */
  static final class IsolatedCaller {
    static native Object pickResultOf(Object node);

    /** The native of DetachmentResult.getHelperNodes. */
    static native Object[] helperNodesOf(long result);
  }

  private static final String PICK_RESULT = "com.quelm.core.rendering.PickResult";

  /**
   * A copy of IsolatedCaller in a loader that sees no library class, but this PickResult if any.
   */
  private static Class<?> isolatedCaller(byte[] pickResult) throws Exception {
    String name = IsolatedCaller.class.getName();
    byte[] caller;
    try (var file =
             SceneGraphTest.class.getResourceAsStream("SceneGraphTest$IsolatedCaller.class")) {
      caller = file.readAllBytes();
    }
    ClassLoader loader = new ClassLoader(null) {
      @Override
      protected Class<?> findClass(String wanted) throws ClassNotFoundException {
        byte[] bytes = wanted.equals(name) ? caller
            : wanted.equals(PICK_RESULT)   ? pickResult
                                           : null;
        if (bytes == null) {
          throw new ClassNotFoundException(wanted);
        }
        return defineClass(wanted, bytes, 0, bytes.length);
      }
    };
    Class<?> copy = loader.loadClass(name);
    SceneProbe.bindIsolatedCaller(copy);
    return copy;
  }

  /** The class file of a PickResult that has no constructor at all. */
  private static byte[] pickResultWithoutConstructor() throws IOException {
    var bytes = new ByteArrayOutputStream();
    var out = new DataOutputStream(bytes);
    out.writeInt(0xCAFEBABE);
    out.writeInt(52); // version 52.0
    out.writeShort(5); // four constants follow
    out.writeByte(1); // 1: the name
    out.writeUTF(PICK_RESULT.replace('.', '/'));
    out.writeByte(7); // 2: the class of 1
    out.writeShort(1);
    out.writeByte(1); // 3: the name of the superclass
    out.writeUTF("java/lang/Object");
    out.writeByte(7); // 4: the class of 3
    out.writeShort(3);
    out.writeShort(0x0031); // public final, with the modern semantics of invokespecial
    out.writeShort(2);
    out.writeShort(4);
    out.writeLong(0); // no interfaces, fields, methods or attributes
    return bytes.toByteArray();
  }

  @Test
  void aPickResultThatCannotBeMadeIsNamedAsJavaNamesIt() throws Exception {
    try (var graph = new SceneGraph(); var node = new JNINode()) {
      graph.addNodeToRoot(node);
      assertSame(node, ((PickResult) SceneProbe.pickResultOf(node)).node);
      SystemLog.take();

      String[] messages = {
          "Could not find class " + PICK_RESULT, "Could not find constructor for " + PICK_RESULT};
      byte[][] pickResults = {null, pickResultWithoutConstructor()};
      for (int i = 0; i < messages.length; i++) {
        Method pick =
            isolatedCaller(pickResults[i]).getDeclaredMethod("pickResultOf", Object.class);
        pick.setAccessible(true);
        assertNull(pick.invoke(null, node));
        assertEquals("E/OSTRIUM_THROW: " + messages[i], SystemLog.take().lines().findFirst().get());
      }
    }
  }

  @Test
  void aNodeArrayThatCannotBeMadeNamesItsClassOnceAsJavaNamesIt() throws Exception {
    try (var graph = new SceneGraph(); var node = new JNINode(); var anchor = new JNINode()) {
      graph.addNodeToRoot(node);
      graph.addNodeToRoot(anchor);
      float[][] pose = {SceneProbe.translation(0, 0, -5)};
      try (var result = SceneProbe.detach(node, new JNINode[] {anchor}, pose, null)) {
        Field ptr = NativePeer.class.getDeclaredField("ptr");
        ptr.setAccessible(true);
        Method helperNodes = isolatedCaller(null).getDeclaredMethod("helperNodesOf", long.class);
        helperNodes.setAccessible(true);
        SystemLog.take();
        assertNull(helperNodes.invoke(null, ptr.getLong(result)));
        assertEquals("E/OSTRIUM_THROW: Could not find class com.quelm.player.scenegraph.JNINode\n",
            SystemLog.take());
        // Where the class is seen, the same result gives its nodes.
        JNINode[] helpers = result.getHelperNodes();
        assertEquals(1, helpers.length);
        helpers[0].close();
      }
    }
  }
}
