#pragma once

namespace zembrit::img::io {

/// What comes with an extracted frame.
struct GIFFrameInfo {
  bool ok = false;  ///< Whether a picture was composed.
  int delayMs = 0;
  // The frame's rectangle as the file gives it, which may reach beyond the screen.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int disposal = -1;
  int transparentIndex = -1;
  int frameIndex = 0;
};

/// The frames of a GIF, in order and round and round.
class AbstractGIFFrameProvider {
 public:
  /// As a stride: rows without gaps.
  static constexpr unsigned kTightStride = ~0u;

  virtual ~AbstractGIFFrameProvider() = default;

  /// Of the screen on which the frames are drawn.
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual unsigned rgbFrameSizeBytes() const = 0;
  virtual unsigned rgbaFrameSizeBytes() const = 0;
  virtual int frameCount() const = 0;

  /// Writes the whole screen as it looks with the next frame: stride x height() bytes of RGB
  /// (element size 3) or RGBA (4). What no frame has covered is 0. For a frame without a colour
  /// map, or an impossible stride, it is not `ok` and the frame stays next. Other element sizes
  /// throw.
  virtual GIFFrameInfo extractNextFrame(unsigned char* destination, unsigned elementSizeBytes,
                                        unsigned stride) = 0;
};

}  // namespace zembrit::img::io
