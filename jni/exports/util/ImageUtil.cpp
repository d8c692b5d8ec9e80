/*
 * Image helpers for Java: decoding JPEG and PNG data to bitmaps, writing grey images as JPEG
 * files, resampling and rectifying bitmaps, and finding or removing QR codes in grey pixels. The
 * exports wrap the Java arrays and bitmaps and leave the work to the image and QR code functions.
 * All of them run inside quietlyGuarded, so a failure shows as an empty result such as null, false
 * or 0, which callers must check.
 */
#include "com_quelm_util_ImageUtil.h"
#include "core/qrcode/Detection.h"
#include "core/qrcode/Removal.h"
#include "ostrium/img/Resize.h"
#include "ostrium/img/io/JPEGFile.h"
#include "viewer/bridge/Export.h"
#include "viewer/bridge/GreyFrame.h"
#include "viewer/image/BitmapDecoding.h"
#include "viewer/image/BitmapTransforms.h"

using namespace core::qrcode;
using namespace image;
using zembrit::img::io::writeJPEGFile;

namespace {

// Takes eight floats, two for each of the four corners. The temporary array lives until the Quad
// has been constructed.
zembrit::img::Quad toQuad(JNIEnv* env, jfloatArray corners) {
  return zembrit::img::Quad(toFloats<8>(env, corners).data());
}

}  // namespace

JNIEXPORT jobject JNICALL Java_com_quelm_util_ImageUtil_decodeDataJPEG(JNIEnv* env, jclass,
                                                                       jbyteArray data,
                                                                       jboolean rgb565) {
  // The empty braces stand where the crop variant passes its rectangle, and ask for the whole
  // image.
  return quietlyGuarded(env, [&] { return decodeJPEGToBitmap(env, data, {}, rgb565); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_util_ImageUtil_decodeDataJPEGCrop(JNIEnv* env, jclass,
                                                                           jbyteArray data, jint x,
                                                                           jint y, jint width,
                                                                           jint height,
                                                                           jboolean rgb565) {
  return quietlyGuarded(env, [&] {
    // The rectangle is given as its corner and its size, not as two corners.
    return decodeJPEGToBitmap(env, data, {x, y, width, height}, rgb565);
  });
}

JNIEXPORT jobject JNICALL Java_com_quelm_util_ImageUtil_decodeDataPNG(JNIEnv* env, jclass,
                                                                      jbyteArray data,
                                                                      jboolean rgb565) {
  return quietlyGuarded(env, [&] { return decodePNGToBitmap(env, data, {}, rgb565); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_util_ImageUtil_decodeDataPNGCrop(JNIEnv* env, jclass,
                                                                          jbyteArray data, jint x,
                                                                          jint y, jint width,
                                                                          jint height,
                                                                          jboolean rgb565) {
  return quietlyGuarded(env, [&] {
    return decodePNGToBitmap(env, data, {x, y, width, height}, rgb565);
  });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_util_ImageUtil_writeGrayscaleJPEG(
    JNIEnv* env, jclass, jbyteArray pixels, jint width, jint height, jstring path, jint quality) {
  return quietlyGuarded(env, [&] {
    // The temporary GreyFrame lives until the end of the full expression, so the image it lends
    // stays valid while the file is written.
    return writeJPEGFile(GreyFrame(env, pixels, width, height).image(), toString(env, path),
                         quality);
  });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_util_ImageUtil_scaleAndWriteGrayscaleJPEG(
    JNIEnv* env, jclass, jbyteArray pixels, jint width, jint height, jint maxSize, jstring path,
    jint quality) {
  return quietlyGuarded(env, [&] {
    // Here the frame is gone after this statement, before the file is written, so the scaled image
    // must hold pixels of its own.
    const auto scaled = shrinkToFit(GreyFrame(env, pixels, width, height).image(), maxSize);
    return writeJPEGFile(scaled, toString(env, path), quality);
  });
}

JNIEXPORT void JNICALL Java_com_quelm_util_ImageUtil_resampleImageNative(JNIEnv* env, jclass,
                                                                         jobject source, jint width,
                                                                         jint height,
                                                                         jboolean antialias,
                                                                         jobject target) {
  quietlyGuarded(env, [&] {
    // Each pair of braces builds a bitmap argument from the environment and the Java object, and
    // both last for the length of the call.
    resampleBitmap({env, source}, width, height, antialias, {env, target});
  });
}

JNIEXPORT jintArray JNICALL Java_com_quelm_util_ImageUtil_getRectifiedImageSizeNative(
    JNIEnv* env, jclass, jobject source, jfloatArray corners, jint maxSize) {
  // Guarded apart, so that bad arguments give 0 x 0 and not null.
  const auto size = quietlyGuarded(env, [&] {
    // Takes the same source, corners and maxSize as rectifyImageNative, so that a caller can learn
    // the size before it makes the target bitmap.
    return rectifiedSize({env, source}, toQuad(env, corners), maxSize);
  });
  // Index 0 is the width and index 1 the height. This second guard covers the making of the Java
  // array, which can fail too.
  return quietlyGuarded(env, [&] { return newIntArray(env, std::array{size.width, size.height}); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_util_ImageUtil_rectifyImageNative(
    JNIEnv* env, jclass, jobject source, jfloatArray corners, jint maxSize, jobject target) {
  return quietlyGuarded(env, [&] {
    // The corners belong to the source bitmap. The caller supplies the target and learns from the
    // returned flag whether it was filled.
    return rectifyBitmap({env, source}, toQuad(env, corners), maxSize, {env, target});
  });
}

JNIEXPORT jstring JNICALL Java_com_quelm_util_ImageUtil_detectQRCode(JNIEnv* env, jclass,
                                                                     jbyteArray pixels, jint width,
                                                                     jint height) {
  return quietlyGuarded(env, [&] {
    // Needs a name, because the detector works on a bare pointer into the frame, which must
    // outlive the call.
    const GreyFrame frame(env, pixels, width, height);
    const QRCodeResult code =
        detectAndDecode({}, frame.image().data, width, width, height, {}, kHybridBinarizer);
    // A code that was found but could not be decoded gives null as well, just like an image
    // without a code.
    return code.decoded ? newString(env, code.text) : nullptr;
  });
}

JNIEXPORT jfloat JNICALL Java_com_quelm_util_ImageUtil_removeQRCode(JNIEnv* env, jclass,
                                                                    jbyteArray pixels, jint width,
                                                                    jint height) {
  return quietlyGuarded(env, [&] {
    // The codes are removed in place, in the caller's own pixels, so the frame asks for write
    // access, which detectQRCode does without.
    const GreyFrame frame(env, pixels, width, height, ScopedBytes::Access::ReadWrite);
    return removeAllQRCodes(frame.image().data, width, width, height);
  });
}
