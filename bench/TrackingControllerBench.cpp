/*
 * Times the search for a QR code in 640x480 frames: by the engine's detector, by ZXing's
 * ReadBarcode for comparison, and as part of handing a frame to the tracking controller. The
 * benchmarks take their frames from frameWith, which films a printed photo and can paste a code
 * over it. That happens before the timed loop.
 */
#include <benchmark/benchmark.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <chrono>

#include "core/qrcode/Detection.h"
#include "core/tracking/TrackingController.h"
#include "testkit/PlanarScene.h"
#include "testkit/QrCodes.h"

namespace {

using zembrit::img::GreyImage;

GreyImage frameWith(bool code) {
  GreyImage frame = testkit::PinholeCamera().film(testkit::printOf("coffee.jpg"), {.fill = 1});
  if (!code) return frame;
  const GreyImage card = testkit::centredOnWhite(testkit::loadQrCode("address", 5));
  // Cuts the card and pastes it at the same place. The middle is at 220 + 200 / 2 = 320 and 140 +
  // 200 / 2 = 240, the centre of the frame and the one that qrPass gives to setCamera.
  testkit::paste(card.view(220, 140, 200, 200), frame, 220, 140);
  return frame;
}

void qrPass(benchmark::State& state, bool code) {
  const GreyImage frame = frameWith(code);
  core::qrcode::DetectorSettings settings;
  settings.setCamera(732, 732, 320, 240);
  settings.estimatePose = true;
  core::qrcode::QRCodeResult result;
  for (auto _ : state) {
    // Hands each pass the result of the one before, so that with a code in view the later passes
    // start from a code already found.
    result = core::qrcode::detectAndDecode(settings, frame.data, frame.stride, 640, 480, result, 1);
  }
  // A missed code, or one found in the plain photo, would mean that other work was timed than the
  // name says.
  if (result.decoded != code) state.SkipWithError("wrong result");
}
BENCHMARK_CAPTURE(qrPass, , true)->Name("QR pass 640x480, following a code/engine");
BENCHMARK_CAPTURE(qrPass, , false)->Name("QR pass 640x480, no code, both polarities/engine");

void readBarcode(benchmark::State& state, bool code) {
  const GreyImage frame = frameWith(code);
  const auto hints = ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode);
  for (auto _ : state) ZXing::ReadBarcode({frame.data, 640, 480, ZXing::ImageFormat::Lum}, hints);
}
BENCHMARK_CAPTURE(readBarcode, , true)->Name("QR pass 640x480, following a code/ReadBarcode");
BENCHMARK_CAPTURE(readBarcode, , false)
    ->Name("QR pass 640x480, no code, both polarities/ReadBarcode, one polarity");

void addFrame(benchmark::State& state) {
  using namespace std::chrono;
  const GreyImage frame = frameWith(true);
  core::util::ImageData image;
  image.assign(640, 480, core::util::PixelFormat::X8, frame.data, false);
  core::tracking::TrackingController controller;
  controller.setQRTrackingActive(true);
  std::uint64_t timestamp = 0;
  for (auto _ : state) {
    const auto start = steady_clock::now();
    controller.addFrame(++timestamp, image);
    // Reports the call alone. The sleep below comes after the clock has been read and does not
    // count.
    state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
    std::this_thread::sleep_for(milliseconds(5));
  }
}
BENCHMARK(addFrame)
    ->Name("addFrame 640x480, with QR tracking/engine")
    ->UseManualTime()
    ->Iterations(100);

}  // namespace
