/*
 * Decodes a rectangle of a JPEG or PNG from a Java byte array straight into the locked pixels of a
 * new bitmap. Both entry points share one template, which reads the header to settle the crop
 * before it creates the bitmap.
 */
#include "viewer/image/BitmapDecoding.h"

#include <type_traits>

#include "ostrium/img/io/JPEGDecoder.h"
#include "ostrium/img/io/PNGDecoder.h"
#include "viewer/bridge/AndroidBitmapLock.h"
#include "viewer/bridge/Arrays.h"
#include "viewer/bridge/Bitmaps.h"

namespace image {
namespace {

using namespace zembrit::img::io;

template <typename Decoder>
jobject decodeToBitmap(JNIEnv* env, jbyteArray data, Crop crop, bool rgb565) {
  if (!data) return nullptr;
  const util::jni::ScopedBytes bytes(env, data);
  zembrit::io::MemoryPtrReader reader(bytes.data(), bytes.size());
  Decoder decoder;
  const auto header = decoder.open(reader);
  if (!header) return nullptr;
  if (crop.width <= 0 || crop.height <= 0) crop = {0, 0, header->width, header->height};
  // Subtracting from the picture's width avoids the overflow that x + width could have. In a
  // picture 100 wide, x = 40 leaves room for a width of at most 60.
  if (crop.x < 0 || crop.y < 0 || crop.width > header->width - crop.x) return nullptr;

  auto bitmap = util::jni::newBitmap(env, crop.width, crop.height, rgb565);
  if (!bitmap) return nullptr;
  const AndroidBitmapLock lock(env, bitmap.get());
  bool failed = false;
  const bool viewed = lock.withView([&]<typename T>(zembrit::img::Image<T>& view) {
    // The pixel type of the view decides, not the rgb565 flag, so the converter fits what is
    // really locked.
    const RowConverter converter = sizeof(T) == 2 ? convertRowRGBToRGB565 : convertRowRGBToRGBA8888;
    if constexpr (std::is_same_v<Decoder, PNGDecoder>) {
      decoder.decodeCrop(view.data, view.stride, header->channels, crop.x, crop.y, view.width,
                         view.height, failed, converter);
    } else {
      decoder.decodeCrop(view.data, view.stride, crop.x, crop.y, view.width, view.height, failed,
                         converter);
    }
  });
  // Only a complete decode hands the reference to the caller.
  return viewed && !failed ? bitmap.release() : nullptr;
}

}  // namespace

jobject decodeJPEGToBitmap(JNIEnv* env, jbyteArray data, const Crop& crop, bool rgb565) {
  return decodeToBitmap<JPEGDecoder>(env, data, crop, rgb565);
}

jobject decodePNGToBitmap(JNIEnv* env, jbyteArray data, const Crop& crop, bool rgb565) {
  return decodeToBitmap<PNGDecoder>(env, data, crop, rgb565);
}

}  // namespace image
