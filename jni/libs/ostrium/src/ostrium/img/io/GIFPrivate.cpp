/*
 * Reads a GIF through giflib and composes its frames into pictures of the whole screen, in RGB or
 * RGBA. open() connects giflib to the input callback, readAllFrames() loads the frames and
 * replaces colour indexes that have no colour, and extractNextFrame() then composes one frame per
 * call, starting over after the last. Frames build on each other through an RGBA canvas kept
 * between calls, so they have to be composed in order. A frame's disposal mode decides what it
 * leaves there.
 */
#include "ostrium/img/io/GIFPrivate.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "ostrium/img/Pixel.h"
#include "ostrium/log/Failure.h"
#include "ostrium/util/CheckedSize.h"

namespace zembrit::img::io {
namespace {

constexpr int kMillisecondsPerDelayUnit = 10;
constexpr std::size_t kRgbBytes = 3;
constexpr std::size_t kRgbaBytes = 4;

/// A picture of the screen's size.
struct Screen {
  unsigned char* pixels;
  std::size_t pixelBytes;
  std::size_t stride;
  int width;
  int height;

  unsigned char* at(int x, int y) const { return pixels + y * stride + x * pixelBytes; }
};

GIFFrameInfo describeFrame(GifFileType& gif, int index) {
  // A frame without a graphics control block ends up with these values: no delay and no
  // transparent index.
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  DGifSavedExtensionToGCB(&gif, index, &control);
  const GifImageDesc& place = gif.SavedImages[index].ImageDesc;
  return {.delayMs = control.DelayTime * kMillisecondsPerDelayUnit,
          .left = place.Left,
          .top = place.Top,
          .width = place.Width,
          .height = place.Height,
          .disposal = control.DisposalMode,
          .transparentIndex = control.TransparentColor,
          .frameIndex = index};
}

const ColorMapObject* colourMapOf(const GifFileType& gif, int index) {
  const ColorMapObject* local = gif.SavedImages[index].ImageDesc.ColorMap;
  return local ? local : gif.SColorMap;
}

/// Turns indexes beyond the colour map into 0, but for the one that means transparent.
void cleanRaster(GifFileType& gif, int index) {
  const GIFFrameInfo frame = describeFrame(gif, index);
  const ColorMapObject* map = colourMapOf(gif, index);
  const int colourCount = map ? map->ColorCount : 0;
  GifByteType* raster = gif.SavedImages[index].RasterBits;
  // drawFrame() relies on this when it looks colours up. With 4 colours and transparent index 9, a
  // 7 becomes 0, while a 9 stays because drawFrame() skips it.
  std::replace_if(
      raster, raster + frame.width * frame.height,
      [&](int colour) { return colour >= colourCount && colour != frame.transparentIndex; }, 0);
}

/// Calls visit(frameRow, firstPixel, pixelCount) for what the screen shows of each row of a frame.
template <typename Visit>
void forVisibleRows(const GIFFrameInfo& frame, const Screen& screen, Visit visit) {
  // On a screen 100 wide, a frame 20 wide at left 90 shows 10 columns.
  const int columns = std::min(frame.width, screen.width - frame.left);
  const int rows = std::min(frame.height, screen.height - frame.top);
  // A frame wholly to the right of the screen gives a negative count, which clearFrame() would
  // turn into a huge size for memset.
  if (columns <= 0) return;
  for (int y = 0; y < rows; ++y) visit(y, screen.at(frame.left, frame.top + y), columns);
}

void drawFrame(const GifFileType& gif, const GIFFrameInfo& frame, const Screen& screen) {
  const GifColorType* colours = colourMapOf(gif, frame.frameIndex)->Colors;
  const GifByteType* raster = gif.SavedImages[frame.frameIndex].RasterBits;
  const std::size_t pixelBytes = screen.pixelBytes;
  forVisibleRows(frame, screen, [&](int y, unsigned char* pixel, int count) {
    // Rows of the raster lie a full frame width apart, even where the screen cuts the frame off.
    const GifByteType* indexes = raster + y * frame.width;
    for (int x = 0; x < count; ++x, pixel += pixelBytes) {
      if (indexes[x] == frame.transparentIndex) continue;
      std::memcpy(pixel, &colours[indexes[x]], kRgbBytes);
      if (pixelBytes == kRgbaBytes) pixel[3] = kOpaque;
    }
  });
}

void copyCanvas(const Screen& canvas, const Screen& target) {
  for (int y = 0; y < canvas.height; ++y) {
    if (target.pixelBytes == kRgbaBytes) {
      // The length is the canvas row, not the target's stride, so padding behind a target row
      // stays untouched.
      std::memcpy(target.at(0, y), canvas.at(0, y), canvas.stride);
      continue;
    }
    for (int x = 0; x < canvas.width; ++x) std::memcpy(target.at(x, y), canvas.at(x, y), kRgbBytes);
  }
}

void clearFrame(const GIFFrameInfo& frame, const Screen& canvas) {
  forVisibleRows(frame, canvas, [](int, unsigned char* pixels, int count) {
    std::memset(pixels, 0, count * kRgbaBytes);
  });
}

/// Shows the frame over the canvas in `target`, and leaves the canvas as its disposal mode asks.
void compose(const GifFileType& gif, const GIFFrameInfo& frame, const Screen& canvas,
             const Screen& target) {
  // With any other mode the frame is drawn on the target alone, and the canvas keeps what it held
  // before.
  const bool stays = frame.disposal == DISPOSAL_UNSPECIFIED || frame.disposal == DISPOSE_DO_NOT;
  if (stays) drawFrame(gif, frame, canvas);
  // A frame that stays must be on the canvas before this copy; one that does not must be drawn
  // after it, or the copy would cover it.
  copyCanvas(canvas, target);
  if (!stays) drawFrame(gif, frame, target);
  // The rectangle becomes transparent zeros, not the background colour that the file names.
  if (frame.disposal == DISPOSE_BACKGROUND) clearFrame(frame, canvas);
}

}  // namespace

void Private::open(bool& failed) {
  close();
  // giflib takes a plain function, so the object travels as `UserData`.
  const InputFunc read = [](GifFileType* gif, GifByteType* bytes, int count) {
    return static_cast<Private*>(gif->UserData)->input_(bytes, count);
  };
  int error = 0;
  if (input_) handle_ = DGifOpen(this, read, &error);
  failed = handle_ == nullptr;
}

void Private::close() {
  if (handle_) DGifCloseFile(handle_, nullptr);
  handle_ = nullptr;
  slurped_ = false;
  nextFrame_ = 0;
  canvas_.clear();
}

void Private::readAllFrames(bool& failed) {
  nextFrame_ = 0;
  slurped_ = handle_ && util::checkedSize(handle_->SWidth, handle_->SHeight, kRgbaBytes) > 0u &&
             DGifSlurp(handle_) != GIF_ERROR;
  failed = !slurped_;
  // After a failure frameCount() is 0, so the loop does not touch a null handle.
  for (int index = 0; index < frameCount(); ++index) cleanRaster(*handle_, index);
}

int Private::width() const {
  return slurped_ ? handle_->SWidth : 0;
}

int Private::height() const {
  return slurped_ ? handle_->SHeight : 0;
}

int Private::frameCount() const {
  return slurped_ ? handle_->ImageCount : 0;
}

void Private::extractNextFrame(GIFFrameInfo& info, unsigned char* destination,
                               unsigned elementSizeBytes, unsigned stride) {
  if (elementSizeBytes != kRgbBytes && elementSizeBytes != kRgbaBytes) {
    throwLoggedRuntimeError(
        "zembrit::img::io::Private::extractNextFrame(): [GIF] illegal value for elementSizeBytes.");
  }
  const unsigned rowBytes = elementSizeBytes * width();
  if (stride == AbstractGIFFrameProvider::kTightStride) stride = rowBytes;
  info = {};
  if (frameCount() == 0 || stride < rowBytes || !util::checkedSize(stride, height())) return;

  if (!hasNextFrame()) nextFrame_ = 0;
  info = describeFrame(*handle_, nextFrame_);
  // `info` already describes the frame, but `ok` is still false and `nextFrame_` has not moved.
  if (!colourMapOf(*handle_, nextFrame_)) return;

  // Each round starts on an empty canvas, so nothing of the last frame shows through in the first.
  if (nextFrame_ == 0) canvas_.assign(rgbaFrameSizeBytes(), 0);
  compose(*handle_, info, {canvas_.data(), kRgbaBytes, kRgbaBytes * width(), width(), height()},
          {destination, elementSizeBytes, stride, width(), height()});
  ++nextFrame_;
  info.ok = true;
}

}  // namespace zembrit::img::io
