package com.quelm;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import android.graphics.Bitmap;
import com.quelm.core.model.Player;
import com.quelm.host.GLSurface;
import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;

/**
 * Calls every native method with arguments that make no sense. What is checked is that the VM is
 * still there afterwards, that no call throws, and that -Xcheck:jni has nothing to say.
 */
class CarelessCallerTest {
  enum Nonsense {
    NOTHING(0, 0),
    EMPTY(1, 1),
    NEGATIVE(-1, Float.NaN),
    HUGE(Integer.MAX_VALUE, Float.POSITIVE_INFINITY);

    final int whole;
    final float real;

    Nonsense(int whole, float real) {
      this.whole = whole;
      this.real = real;
    }

    Object of(Class<?> type) {
      if (type.isPrimitive()) {
        return primitive(type);
      } else if (this == NOTHING) {
        return null;
      } else if (type.isArray()) {
        return array(type.componentType());
      } else if (type == Bitmap.class) {
        return Bitmap.createBitmap(
            1, 1, this == HUGE ? Bitmap.Config.ALPHA_8 : Bitmap.Config.RGB_565);
      }
      return type == String.class ? "" : new Object();
    }

    private Object primitive(Class<?> type) {
      return switch (type.getName()) {
        case "boolean" -> (Object) (whole > 0);
        case "byte" -> (Object) (byte) whole;
        case "float", "double" -> (Object) real;
        default -> (Object) whole;
      };
    }

    private Object array(Class<?> element) {
      Object array = Array.newInstance(element, this == EMPTY ? 0 : 16);
          for (int i = 0; i < Array.getLength(array); i++) {
            Array.set(array, i, this == HUGE || element.isPrimitive() ? of(element) : null);
          }
          return array;
      }
    }

    private static List<Method> nativeMethods() throws Exception {
      Path root =
          Path.of(NativePeer.class.getProtectionDomain().getCodeSource().getLocation().toURI());
      try (Stream<Path> files = Files.walk(root.resolve("com/quelm"))) {
        return files.map(file -> root.relativize(file).toString())
            .filter(name -> name.endsWith(".class") && !name.contains("/host/"))
            .flatMap(name -> Arrays.stream(classOf(name).getDeclaredMethods()))
            .filter(method -> Modifier.isNative(method.getModifiers()))
            .sorted(Comparator.comparing(Method::toString))
            .toList();
      }
    }

    private static Class<?> classOf(String file) {
      try {
        return Class.forName(file.replace(".class", "").replace('/', '.'));
      } catch (ClassNotFoundException failure) {
        throw new AssertionError(failure);
      }
    }

    private static boolean takesHandle(Method method) {
      return method.getParameterCount() > 0 && method.getParameterTypes()[0] == long.class;
    }

    private static long handleOf(Object peer) throws ReflectiveOperationException {
      Class<?> owner = peer instanceof NativePeer ? NativePeer.class : Player.class;
      Field field = owner.getDeclaredField("ptr");
      field.setAccessible(true);
      return field.getLong(peer);
    }

    private static void call(Method method, Object self, long handle, Nonsense nonsense)
        throws ReflectiveOperationException {
      Object[] arguments = Arrays.stream(method.getParameterTypes()).map(nonsense::of).toArray();
      if (takesHandle(method)) {
        arguments[0] = handle;
      }
      method.setAccessible(true);
      Object result = method.invoke(self, arguments);
      if (result instanceof NativePeer peer) {
        peer.close();
      } else if (method.getName().startsWith("alloc")) {
        Method delete = method.getDeclaringClass().getDeclaredMethod("delete", long.class);
        call(delete, null, (long) result, nonsense);
      }
    }

    @Test
    void theseAreAllExports() throws Exception {
      assertEquals(248, nativeMethods().size());
    }

    @ParameterizedTest
    @EnumSource
    void withZeroHandlesAndNoContext(Nonsense nonsense) throws Exception {
      for (Method method : nativeMethods()) {
        try (EveryPeer peers = new EveryPeer()) {
          call(method, peers.ofClass(method.getDeclaringClass()), 0, nonsense);
        }
      }
    }

    @ParameterizedTest
    @EnumSource
    void withLiveHandlesAndNoContext(Nonsense nonsense) throws Exception {
      try (EveryPeer peers = new EveryPeer()) {
        callAllOnLivePeers(peers, nonsense, () -> {});
      }
    }

    @ParameterizedTest
    @EnumSource
    void withLiveHandlesInASceneThatIsDrawn(Nonsense nonsense) throws Exception {
      try (GLSurface surface = new GLSurface(16, 16); EveryPeer peers = new EveryPeer()) {
        surface.makeCurrent();
        callAllOnLivePeers(peers, nonsense, peers::draw);
        peers.renderer.onSurfaceDestroyed();
      }
    }

    private static void callAllOnLivePeers(EveryPeer peers, Nonsense nonsense, Runnable afterEach)
        throws Exception {
      // What ends a peer's callbacks comes last, so that the other calls meet it whole.
      Comparator<Method> destroyLast = Comparator.comparing(m -> m.getName().equals("destroy"));
      for (Method method : nativeMethods().stream().sorted(destroyLast).toList()) {
        if (method.getName().equals("delete")) {
          continue;
        }
        Object peer = peers.ofClass(method.getDeclaringClass());
        long handle = takesHandle(method) ? handleOf(peer) : -1;
        assertNotEquals(0, handle, method.toString());
        call(method, peer, handle, nonsense);
        afterEach.run();
      }
    }
  }
