package com.quelm.util;

import static com.quelm.util.ImageConversionUtil.convertNV21toRGB565;
import static com.quelm.util.ImageUtil.*;
import static com.quelm.util.Pictures.assertShows;
import static com.quelm.util.Pictures.paint;
import static org.junit.jupiter.api.Assertions.*;

import android.graphics.Bitmap;
import com.quelm.TestFiles;
import com.quelm.host.SystemLog;
import java.awt.image.BufferedImage;
import java.awt.image.Raster;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.function.IntBinaryOperator;
import java.util.function.Supplier;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** The decoders and writers, against ImageIO; and how every image native refuses. */
class ImageCodecTest {
  private static final int OPAQUE = 0xFF000000;
  private static final int RGB_565_BITS = 0xFFF8FCF8;

  @TempDir Path folder;

  @BeforeEach
  void padRows() {
    Bitmap.hostSetRowPadding(12);
    Bitmap.hostSetNewBitmapsLockable(true);
  }

  /** The natives report a refusal by their result alone. */
  @BeforeEach
  void listen() {
    NativeLogLevel.set(NativeLogLevel.TRACE);
    SystemLog.take();
  }

  @AfterEach
  void stopListening() {
    NativeLogLevel.set(NativeLogLevel.OFF);
  }

  private static byte[] photo(String name) throws IOException {
    return Files.readAllBytes(TestFiles.asset("photos/" + name));
  }

  private static BufferedImage pattern(int type) {
    BufferedImage image = new BufferedImage(61, 70, type);
    for (int i = 0; i < 61 * 70; i++) {
      image.setRGB(i % 61, i / 61, i * 0x9E3779B9);
    }
    return image;
  }

  private static byte[] png(BufferedImage image) throws IOException {
    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    assertTrue(ImageIO.write(image, "png", bytes));
    return bytes.toByteArray();
  }

  /** Grey comes from the raster, because getRGB would apply a gamma curve to it. */
  private static IntBinaryOperator colorsOf(BufferedImage image) {
    if (image.getColorModel().getNumComponents() > 1) {
      return (x, y) -> OPAQUE | image.getRGB(x, y);
    }
    double white = (1 << image.getColorModel().getPixelSize()) - 1;
    return (x, y)
               -> OPAQUE
        | 0x010101 * (int) Math.round(image.getRaster().getSample(x, y, 0) * 255 / white);
  }

  @ParameterizedTest
  @ValueSource(ints = {BufferedImage.TYPE_INT_RGB, BufferedImage.TYPE_INT_ARGB,
                   BufferedImage.TYPE_BYTE_GRAY, BufferedImage.TYPE_USHORT_GRAY,
                   BufferedImage.TYPE_BYTE_INDEXED, BufferedImage.TYPE_BYTE_BINARY})
  void
  everyKindOfPngDecodesExactly(int type) throws IOException {
    BufferedImage image = pattern(type);
    IntBinaryOperator colors = colorsOf(image);
    assertShows(decodeDataPNG(png(image), false), 61, 70, 0, colors);
    assertShows(decodeDataPNG(png(image), true), 61, 70, 0,
        (x, y) -> colors.applyAsInt(x, y) & RGB_565_BITS);
    assertShows(decodeDataPNGCrop(png(image), 10, 20, 30, 40, false), 30, 40, 0,
        (x, y) -> colors.applyAsInt(x + 10, y + 20));
  }

  @ParameterizedTest
  @ValueSource(strings = {"coffee.jpg", "camera.jpg"})
  void colourAndGreyJpegsDecode(String name) throws IOException {
    BufferedImage image = ImageIO.read(new ByteArrayInputStream(photo(name)));
    Bitmap whole = decodeDataJPEG(photo(name), false);
    assertShows(whole, image.getWidth(), image.getHeight(), 3, colorsOf(image));
    assertShows(decodeDataJPEGCrop(photo(name), 10, 20, 30, 40, true), 30, 40, 0,
        (x, y) -> whole.getPixel(x + 10, y + 20) & RGB_565_BITS);
  }

  @Test
  void aCropMayLeaveThePictureOnlyDownwards() throws IOException {
    BufferedImage image = pattern(BufferedImage.TYPE_INT_RGB);
    byte[] file = png(image);
    assertShows(decodeDataPNGCrop(file, 0, 68, 61, 5, false), 61, 5, 0,
        (x, y) -> y < 2 ? image.getRGB(x, 68 + y) : 0);
    assertShows(decodeDataPNGCrop(file, -1, 0, 0, 5, false), 61, 70, 0, image::getRGB);

    int most = Integer.MAX_VALUE;
    int[][] crops = {{-1, 0, 5, 5}, {0, -1, 5, 5}, {596, 0, 5, 5}, {most, 0, 5, 5}, {0, most, 5, 5},
        {0, 0, 5, most}, {0, 0, 1, most}};
    for (int[] c : crops) {
      assertNull(decodeDataPNGCrop(file, c[0], c[1], c[2], c[3], false), Arrays.toString(c));
      assertNull(decodeDataJPEGCrop(photo("coffee.jpg"), c[0], c[1], c[2], c[3], true),
          Arrays.toString(c));
    }
    // The first is refused before Java is asked, for its bytes; Java refuses the second, for its
    // row padding.
    int asked = Bitmap.hostCreateBitmapCalls();
    assertNull(decodeDataJPEGCrop(photo("coffee.jpg"), 0, most, 1, most, false));
    assertEquals(asked, Bitmap.hostCreateBitmapCalls());
    assertNull(decodeDataJPEGCrop(photo("coffee.jpg"), 0, 0, 1, 200_000_000, false));
    assertEquals(asked + 1, Bitmap.hostCreateBitmapCalls());
    assertEquals("", SystemLog.take());
  }

  @Test
  void badDataAndBitmapsThatCannotBeLockedGiveNull() throws IOException {
    byte[] png = png(pattern(BufferedImage.TYPE_INT_RGB));
    for (byte[] data : new byte[][] {null, {}, Arrays.copyOf(png, png.length - 20),
             Arrays.copyOf(photo("coffee.jpg"), 100)}) {
      assertNull(decodeDataPNG(data, false));
      assertNull(decodeDataJPEG(data, false));
    }
    Bitmap.hostSetNewBitmapsLockable(false);
    assertNull(decodeDataPNG(png, false));
    assertEquals("", SystemLog.take());
  }

  @ParameterizedTest
  @ValueSource(ints = {0, 320, 1000})
  void writtenJpegsReadBack(int maxSize) throws IOException {
    byte[] ramp = new byte[640 * 480];
    for (int i = 0; i < ramp.length; i++) {
      ramp[i] = (byte) (i % 640 / 4 + i / 640 / 8);
    }
    Path path = folder.resolve("grey.jpg");
    assertTrue(maxSize == 0
            ? writeGrayscaleJPEG(ramp, 640, 480, path.toString(), 95)
            : scaleAndWriteGrayscaleJPEG(ramp, 640, 480, maxSize, path.toString(), 95));

    Raster written = ImageIO.read(path.toFile()).getRaster();
    int step = maxSize == 320 ? 2 : 1;
    assertArrayEquals(new int[] {640 / step, 480 / step, 1},
        new int[] {written.getWidth(), written.getHeight(), written.getNumBands()});
    assertEquals(150 + 10, written.getSample(600 / step, 80 / step, 0), 3);
  }

  @Test
  void writersReportFailureAndSpareTheFileForBadArguments() throws IOException {
    byte[] pixels = new byte[16];
    assertFalse(writeGrayscaleJPEG(pixels, 4, 4, "/dev/full", 90));
    assertFalse(writeGrayscaleJPEG(pixels, 4, 4, folder.resolve("no/such.jpg").toString(), 90));
    assertFalse(writeGrayscaleJPEG(pixels, 4, 4, null, 90));

    Path kept = Files.writeString(folder.resolve("kept"), "kept");
    assertFalse(writeGrayscaleJPEG(null, 4, 4, kept.toString(), 90));
    assertFalse(writeGrayscaleJPEG(pixels, 4, 5, kept.toString(), 90));
    assertFalse(writeGrayscaleJPEG(pixels, 65536, 65536, kept.toString(), 90));
    assertFalse(writeGrayscaleJPEG(pixels, 4, 4, kept + "\0.jpg", 90));
    assertFalse(scaleAndWriteGrayscaleJPEG(pixels, -4, -4, 2, kept.toString(), 90));
    assertFalse(scaleAndWriteGrayscaleJPEG(pixels, 4, 4, 0, kept.toString(), 90));
    assertEquals("kept", Files.readString(kept));
  }

  private record Refusal(String call, Object expected, Supplier<Object> result) {}

  /** A 4 x 4 frame converted into the target, and a pixel of what the target then shows. */
  private static int converted(byte[] nv21, Bitmap target) {
    convertNV21toRGB565(nv21, 4, 4, target);
    return target.getPixel(3, 3);
  }

  @Test
  void badArgumentsAreRefusedByTheResultAlone() {
    String path = folder.resolve("refused.jpg").toString();
    byte[] pixels = new byte[16];
    byte[] three = new byte[3];
    Bitmap photo = Bitmap.createBitmap(8, 8, Bitmap.Config.ARGB_8888);
    Bitmap poster = Bitmap.createBitmap(8, 8, Bitmap.Config.ARGB_8888);
    int orange = 0xFFF88008;
    Bitmap frame = paint(4, 4, Bitmap.Config.RGB_565, (x, y) -> orange);

    Refusal[] refusals = {
        new Refusal(
            "writeGrayscaleJPEG(null)", false, () -> writeGrayscaleJPEG(null, 4, 4, path, 90)),
        new Refusal("scaleAndWriteGrayscaleJPEG(null)", false,
            () -> scaleAndWriteGrayscaleJPEG(null, 4, 4, 2, path, 90)),
        new Refusal("detectQRCode(null)", null, () -> detectQRCode(null, 4, 4)),
        new Refusal("removeQRCode(null)", 0f, () -> removeQRCode(null, 4, 4)),
        new Refusal(
            "writeGrayscaleJPEG(byte[3])", false, () -> writeGrayscaleJPEG(three, 4, 4, path, 90)),
        new Refusal("scaleAndWriteGrayscaleJPEG(byte[3])", false,
            () -> scaleAndWriteGrayscaleJPEG(three, 4, 4, 2, path, 90)),
        new Refusal("detectQRCode(byte[3])", null, () -> detectQRCode(three, 4, 4)),
        new Refusal("removeQRCode(byte[3])", 0f, () -> removeQRCode(three, 4, 4)),
        new Refusal("writeGrayscaleJPEG(path null)", false,
            () -> writeGrayscaleJPEG(pixels, 4, 4, null, 90)),
        new Refusal(
            "writeGrayscaleJPEG(width 0)", false, () -> writeGrayscaleJPEG(pixels, 0, 4, path, 90)),
        new Refusal("getRectifiedImageSizeNative(null)", "[0, 0]",
            () -> Arrays.toString(getRectifiedImageSizeNative(photo, null, 8))),
        new Refusal("getRectifiedImageSizeNative(float[3])", "[0, 0]",
            () -> Arrays.toString(getRectifiedImageSizeNative(photo, new float[3], 8))),
        new Refusal(
            "rectifyImageNative(null)", false, () -> rectifyImageNative(photo, null, 8, poster)),
        new Refusal("rectifyImageNative(float[3])", false,
            () -> rectifyImageNative(photo, new float[3], 8, poster)),
        new Refusal("convertNV21toRGB565(null)", orange, () -> converted(null, frame)),
        new Refusal("convertNV21toRGB565(byte[16])", orange, () -> converted(pixels, frame)),
    };
    for (Refusal refusal : refusals) {
      assertEquals(refusal.expected, refusal.result.get(), refusal.call);
      assertEquals("", SystemLog.take(), refusal.call);
    }
    assertFalse(Files.exists(Path.of(path)));
    assertTrue(photo.hostIsLeftTidy() && poster.hostIsLeftTidy() && frame.hostIsLeftTidy());
  }

  /** The silence ends with the image native: later refusals of other exports on its thread log. */
  @Test
  void anotherExportRefusingAfterAnImageNativeOnTheSameThreadLogs() {
    String refusal = "util::jni: the array is null\n";
    assertNull(detectQRCode(null, 4, 4));
    AngleUtils.quatToRotMatrix(null, null);
    assertEquals("E/OSTRIUM_THROW: " + refusal
            + "E/Ostrium: Java_com_quelm_util_AngleUtils_quatToRotMatrix: " + refusal,
        SystemLog.take());
  }
}
