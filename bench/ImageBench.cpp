/*
 * Times image work in the engine and in OpenCV: colour conversion, smoothing, resizing,
 * perspective warping and JPEG decoding. Each function prepares one input outside the loop and
 * takes a flag that picks the contender. The targets are declared outside the loop as well, so
 * their memory can serve every iteration.
 */
#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ostrium/img/Convert.h"
#include "ostrium/img/Resize.h"
#include "ostrium/img/Smoothing.h"
#include "ostrium/img/Warp.h"
#include "ostrium/img/Yuv.h"
#include "ostrium/img/io/JPEGDecoder.h"
#include "testkit/Files.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"

namespace {

using namespace zembrit::img;
using benchmark::State;
using testkit::asMat;

RgbImage photo(int width, int height) {
  // Scales to exactly the size asked for, whatever the photo's own proportions.
  RgbImage result;
  resample(testkit::loadRgbPhoto("coffee.jpg"), width, height, result);
  return result;
}

void nv21ToRgb565(State& state, bool engine) {
  GreyImage luma, chroma;
  convertRGBToNV21FullRange(photo(1280, 720), luma, chroma);
  PairImage target;
  cv::Mat frame, rgb;
  // OpenCV wants NV21 as one image with the chroma below the luma: 720 + 360 = 1,080 rows of 1,280
  // bytes.
  cv::vconcat(asMat(luma), asMat(chroma), frame);
  for (auto _ : state) {
    if (engine) {
      convertNV21ToRGB565(luma, chroma, target);
    } else {
      cv::cvtColor(frame, rgb, cv::COLOR_YUV2RGB_NV21);  // It has no direct way to RGB565.
    }
  }
}
BENCHMARK_CAPTURE(nv21ToRgb565, , true)->Name("NV21 to RGB565, 1280x720/engine");
BENCHMARK_CAPTURE(nv21ToRgb565, , false)->Name("NV21 to RGB565, 1280x720/OpenCV");

void smoothing(State& state, bool engine) {
  const GreyImage source = convertRGBToGray(photo(640, 480));
  GreyImage scratch, target;
  cv::Mat smoothed;
  for (auto _ : state) {
    if (engine) {
      zembrit::tracking::util::smoothImage(source, scratch, target, 3, 10, 4, nullptr);
    } else {
      // A sigma of 0.644 over three taps gives weights of about 0.187, 0.625 and 0.187. In
      // sixteenths that is 3, 10 and 3, in line with the 3 and 10 passed to the engine.
      cv::GaussianBlur(asMat(source), smoothed, {3, 3}, 0.644, 0.644, cv::BORDER_REPLICATE);
    }
  }
}
BENCHMARK_CAPTURE(smoothing, , true)->Name("3-tap smoothing, 640x480/engine");
BENCHMARK_CAPTURE(smoothing, , false)->Name("3-tap smoothing, 640x480/OpenCV");

void antialiasedResize(State& state, bool engine) {
  const RgbaImage source = convertRGBToRGBA(photo(1280, 720), kOpaque);
  RgbaImage target;
  cv::Mat blurred, resized;
  for (auto _ : state) {
    if (engine) {
      resize(source, 600, 338, target, true);
    } else {
      // The image shrinks by about 2.13 both ways, while the linear resize below reads only 2 x 2
      // pixels for each output pixel. Without the blur it would skip some source pixels and alias.
      cv::GaussianBlur(asMat(source), blurred, {5, 5}, 0.825, 0.825, cv::BORDER_REPLICATE);
      cv::resize(blurred, resized, {600, 338});
    }
  }
}
BENCHMARK_CAPTURE(antialiasedResize, , true)
    ->Name("antialiased RGBA resize, 1280x720 to 600x338/engine");
BENCHMARK_CAPTURE(antialiasedResize, , false)
    ->Name("antialiased RGBA resize, 1280x720 to 600x338/OpenCV");

void projectiveWarp(State& state, bool engine) {
  const RgbaImage source = convertRGBToRGBA(photo(1280, 720), kOpaque);
  // Worked through by rows, (0, 0) goes to (-60, -30). For (640, 480) the sums are 756, 466 and
  // 1.176, which gives about (643, 396).
  const cv::Matx33f rowMajor(1.2f, 0.1f, -60, -0.05f, 1.1f, -30, 0.0002f, 0.0001f, 1);
  // Eigen reads the nine values column by column, while OpenCV stores them by rows, so the matrix
  // arrives transposed and has to be turned back.
  const Eigen::Matrix3f H = Eigen::Matrix3f(rowMajor.val).transpose();
  RgbaImage target;
  cv::Mat warped;
  for (auto _ : state) {
    if (engine) {
      projectiveTransformationChecked(source, 640, 480, H, target);
    } else {
      cv::warpPerspective(asMat(source), warped, rowMajor, {640, 480});
    }
  }
}
BENCHMARK_CAPTURE(projectiveWarp, , true)->Name("projective RGBA warp to 640x480/engine");
BENCHMARK_CAPTURE(projectiveWarp, , false)->Name("projective RGBA warp to 640x480/OpenCV");

void jpegDecoding(State& state, bool engine) {
  // Read once, so both contenders decode from memory.
  const auto file = testkit::readBytes(testkit::projectFile("assets/photos/coffee.jpg"));
  RgbaImage target;
  cv::Mat decoded;
  for (auto _ : state) {
    if (!engine) {
      cv::imdecode(file, cv::IMREAD_COLOR, &decoded);
      continue;
    }
    // Reader and decoder are new for each picture, so the time includes opening the stream and
    // reading its header.
    zembrit::io::MemoryPtrReader reader(file.data(), static_cast<int>(file.size()));
    io::JPEGDecoder decoder;
    const io::PictureHeader header = decoder.open(reader).value();
    // The header has to come first: it gives the size that the target needs before the decoder
    // writes rows into it.
    target.resize(header.width, header.height);
    bool failed = false;
    // Rows are turned from RGB to RGBA as they are written, so no second pass is timed. Failure is
    // reported through the flag, checked below.
    decoder.decode(target.data, target.stride, failed, io::convertRowRGBToRGBA8888);
    if (failed) return state.SkipWithError("the photo did not decode");
  }
}
BENCHMARK_CAPTURE(jpegDecoding, , true)->Name("JPEG to RGBA, 600x400/engine");
BENCHMARK_CAPTURE(jpegDecoding, , false)->Name("JPEG to RGBA, 600x400/OpenCV");

}  // namespace
