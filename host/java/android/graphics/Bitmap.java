package android.graphics;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Objects;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Stands in for a phone's bitmap. Colours are 0xAARRGGBB and are stored as they are given, not
 * premultiplied. The methods whose names begin with "host" do not exist on a phone.
 */
public final class Bitmap {
  public enum Config {
    ALPHA_8(8, 1),
    RGB_565(4, 2),
    ARGB_8888(1, 4);

    private final int nativeFormat;
    private final int bytesPerPixel;

    Config(int nativeFormat, int bytesPerPixel) {
      this.nativeFormat = nativeFormat;
      this.bytesPerPixel = bytesPerPixel;
    }
  }

  private static volatile int rowPadding;
  private static volatile boolean newBitmapsLockable = true;
  private static final AtomicInteger createCalls = new AtomicInteger();

  private final int width;
  private final int height;
  private final int stride;
  private final Config config;
  private final ByteBuffer pixels;
  private boolean lockable = newBitmapsLockable;
  private boolean recycled;
  private int locks;

  private Bitmap(int width, int height, Config config) {
    if (width <= 0 || height <= 0) {
      throw new IllegalArgumentException("a bitmap needs at least one pixel");
    }
    this.width = width;
    this.height = height;
    this.config = config;
    stride = Math.addExact(Math.multiplyExact(width, config.bytesPerPixel), rowPadding);
    pixels = ByteBuffer.allocateDirect(Math.multiplyExact(stride, height))
                 .order(ByteOrder.LITTLE_ENDIAN);
  }

  /** All bytes are 0 at first. */
  public static Bitmap createBitmap(int width, int height, Config config) {
    createCalls.incrementAndGet();
    return new Bitmap(width, height, config);
  }

  public int getWidth() {
    return width;
  }

  public int getHeight() {
    return height;
  }

  public Config getConfig() {
    return config;
  }

  /** Native code can no longer read it. */
  public synchronized void recycle() {
    recycled = true;
  }

  /** The low bits that RGB_565 lacks read as 0. */
  public int getPixel(int x, int y) {
    int at = offset(x, y);
    if (config == Config.ALPHA_8) {
      return pixels.get(at) << 24;
    }
    if (config == Config.ARGB_8888) {
      return swapRedAndBlue(pixels.getInt(at));
    }
    int word = pixels.getShort(at);
    return 0xFF000000 | (word & 0xF800) << 8 | (word & 0x07E0) << 5 | (word & 0x001F) << 3;
  }

  public void setPixel(int x, int y, int color) {
    int at = offset(x, y);
    if (config == Config.ALPHA_8) {
      pixels.put(at, (byte) (color >> 24));
    } else if (config == Config.ARGB_8888) {
      pixels.putInt(at, swapRedAndBlue(color));
    } else {
      pixels.putShort(
          at, (short) (color >> 8 & 0xF800 | color >> 5 & 0x07E0 | color >> 3 & 0x001F));
    }
  }

  public void eraseColor(int color) {
    for (int i = 0; i < width * height; i++) {
      setPixel(i % width, i / width, color);
    }
  }

  /** Bitmaps made from now on get this many spare bytes after each row. */
  public static void hostSetRowPadding(int bytes) {
    rowPadding = bytes;
  }

  /** How often createBitmap has been called, whether it made a bitmap or threw. */
  public static int hostCreateBitmapCalls() {
    return createCalls.get();
  }

  /** Whether native code can lock the bitmaps made from now on. */
  public static void hostSetNewBitmapsLockable(boolean value) {
    newBitmapsLockable = value;
  }

  public synchronized void hostSetLockable(boolean value) {
    lockable = value;
  }

  /** Whether native code has undone each of its locks, and written nothing between the rows. */
  public synchronized boolean hostIsLeftTidy() {
    for (int y = 0; y < height; y++) {
      for (int x = width * config.bytesPerPixel; x < stride; x++) {
        if (pixels.get(y * stride + x) != 0) {
          return false;
        }
      }
    }
    return locks == 0;
  }

  private int offset(int x, int y) {
    return Objects.checkIndex(y, height) * stride
        + Objects.checkIndex(x, width) * config.bytesPerPixel;
  }

  private static int swapRedAndBlue(int color) {
    return color & 0xFF00FF00 | (color & 0xFF) << 16 | color >> 16 & 0xFF;
  }

  // Called by host/src/Bitmap.cpp. Null is a failure.

  /** The fields of AndroidBitmapInfo. */
  private synchronized int[] describe() {
    return recycled ? null : new int[] {width, height, stride, config.nativeFormat, 0};
  }

  private synchronized ByteBuffer lock() {
    if (recycled || !lockable) {
      return null;
    }
    locks++;
    return pixels;
  }

  private synchronized ByteBuffer unlock() {
    return --locks >= 0 ? pixels : null;
  }
}
