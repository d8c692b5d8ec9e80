package com.quelm.core.scenegraph;

import static com.quelm.core.scenegraph.SceneProbe.drawOnly;
import static com.quelm.core.scenegraph.SceneProbe.matrixOf;
import static com.quelm.core.scenegraph.SceneProbe.translation;
import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quelm.player.scenegraph.JNINode;
import com.quelm.player.scenegraph.drivers.JNIDriver;
import com.quelm.player.scenegraph.drivers.LegacyPOIDriver;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;
import org.junit.jupiter.api.Test;

class CallbackTest extends SceneFixture {
  private static JNIDriver driver(Supplier<float[]> matrix) {
    return new JNIDriver() {
      @Override
      protected float[] transform() {
        return matrix.get();
      }
    };
  }

  @Test
  void aDriverThatFailsCountsAsTheIdentity() {
    JNIDriver destroyed = own(driver(() -> translation(9, 9, 9)));
    destroyed.destroy();
    JNIDriver throwing = own(driver(() -> { throw new IllegalStateException("no pose"); }));
    node.setDrivers(destroyed, throwing, own(driver(() -> null)), own(driver(() -> new float[15])),
        own(driver(() -> translation(1, 2, 3))));
    assertArrayEquals(translation(1, 2, 3), matrixOf(node));
  }

  /** An app's own field named like the handle must not stand in for it, whatever its value. */
  @Test
  void aSubclassMayHaveAFieldNamedPtr() {
    JNIDriver shifting = own(new JNIDriver() {
      final long ptr = 0x12345678L;

      @Override
      protected float[] transform() {
        return translation(1, 0, 0);
      }
    });
    JNIDriver lifting = own(new JNIDriver() {
      final long ptr = 0;

      @Override
      protected float[] transform() {
        return translation(0, 2, 0);
      }
    });
    JNINode child = own(new JNINode() { final long ptr = 0x12345678L; });
    child.setLabel("own ptr");
    graph.addNode(node, child);
    node.setDrivers(shifting, lifting);
    assertArrayEquals(translation(1, 2, 0), matrixOf(node));
    assertTrue(graph.toString().contains("own ptr"));
  }

  @Test
  void aDriversArrayIsLetGoBeforeTheFrameEnds() {
    List<WeakReference<float[]>> returned = new ArrayList<>();
    JNIDriver first = own(driver(() -> {
      float[] matrix = translation(1, 0, 0);
      returned.add(new WeakReference<>(matrix));
      return matrix;
    }));
    JNIDriver second = own(driver(() -> {
      System.gc();
      return translation(0, returned.get(0).get() == null ? 1 : 0, 0);
    }));
    node.setDrivers(first, second);
    assertArrayEquals(translation(1, 1, 0), matrixOf(node));
  }

  @Test
  void aListWithANullLeavesTheDriversAsTheyWere() {
    node.setDrivers(own(driver(() -> translation(1, 2, 3))));
    node.setDrivers((Driver[]) null);
    node.setDrivers(own(driver(() -> IDENTITY)), null);
    assertArrayEquals(translation(1, 2, 3), matrixOf(node));
  }

  @Test
  void aDriverMayCloseItselfAndCallTheSetters() {
    JNIDriver[] self = new JNIDriver[1];
    self[0] = driver(() -> {
      node.setDrivers();
      node.setModifiers();
      node.setRenderable(null);
      node.setLabel("changed");
      self[0].close();
      return translation(1, 2, 3);
    });
    node.setDrivers(self[0]);
    assertArrayEquals(translation(1, 2, 3), matrixOf(node));
    assertArrayEquals(IDENTITY, matrixOf(node));
  }

  @Test
  void aClosedDriverCanBeCollectedWhileItsNodeLives() {
    JNIDriver driver = driver(() -> IDENTITY);
    node.setDrivers(driver);
    var reference = new WeakReference<>(driver);
    driver.close();
    driver = null;
    System.gc();
    assertNull(reference.get());
  }

  @Test
  void aPointOfInterestIsUpdatedBeforeItIsPlaced() {
    var poi = own(new LegacyPOIDriver() {
      int updates;

      @Override
      protected void update() {
        setPOITransformation(translation(++updates, 0, 0), IDENTITY, IDENTITY, 0);
        throw new IllegalStateException("after the update");
      }
    });
    node.setDrivers(poi);
    assertArrayEquals(translation(1, 0, 0), matrixOf(node));
    poi.destroy();
    poi.setPOITransformation(IDENTITY, IDENTITY, new float[3], LegacyPOIDriver.TYPE_BILLBOARD);
    assertArrayEquals(translation(1, 0, 0), matrixOf(node));

    // The camera is at the origin, so along +x from the content.
    float[] facing = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, -10, 0, 0, 1};
    for (int type : new int[] {LegacyPOIDriver.TYPE_BILLBOARD, 4}) {
      poi.setPOITransformation(translation(-10, 0, 0), IDENTITY, IDENTITY, type);
      assertArrayEquals(facing, matrixOf(node), 1e-6f);
    }
  }

  @Test
  void aNodeHearsOfItsVisibilityUntilItIsDestroyed() {
    List<Boolean> heard = new ArrayList<>();
    JNINode listener = addToRoot(new JNINode() {
      @Override
      protected void visibilityChanged(boolean visible) {
        heard.add(visible);
        removeFromParent();
        throw new IllegalStateException("after the edit");
      }
    });
    listener.setLabel("listener");
    drawOnly(listener, node);
    drawOnly(listener);
    drawOnly();
    listener.destroy();
    drawOnly(listener);
    assertEquals(List.of(true, false), heard);
    assertFalse(graph.toString().contains("listener"));
  }
}
