/*
 * Runs one pass over a grey image: it picks a search window from the previous result, binarises
 * that window once and tries the symbols in it, in one or both polarities, until one decodes. The
 * best attempt is returned with its window, so a caller that feeds each result into the next pass
 * gets a window that follows the code. One mutex covers the whole pass, and with it the counter
 * behind the timing line.
 */
#include "core/qrcode/Detection.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "core/qrcode/CodePose.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/ScopeExit.h"

namespace core::qrcode {
namespace {

// Of the image's shorter side.
constexpr int kWindowStepDivisor = 16;
constexpr int kWindowMarginDivisor = 7;

constexpr int kPassesPerTimingLine = 31;

std::mutex passMutex;
int passesSinceTimingLine = 0;  // Under passMutex.

/// The milliseconds that a pass spends in each stage.
struct Timing {
  std::int64_t image = 0, detect = 0, decode = 0, pose = 0;

  void log(const QRCodeResult& result) const {
    zembrit::LogMessage(zembrit::LogLevel::Debug)
        << "QRcode total ms: " << image + detect + decode + pose << " (image: " << image
        << ", detect: " << detect << ", decode: " << decode << ", pose: " << pose << ")"
        << ", det" << (result.found ? "+ " : "- ") << ", dec" << (result.decoded ? "+ " : "- ");
  }
};

template <typename Stage>
auto timed(std::int64_t& milliseconds, Stage stage) {
  using namespace std::chrono;
  // Both ends are floored to whole milliseconds, so a stage from 1.9 to 2.1 counts as 1 and one
  // from 2.1 to 2.9 as 0.
  const auto now = [] { return floor<std::chrono::milliseconds>(system_clock::now()); };
  const zembrit::util::ScopeExit add(
      [&, start = now()] { milliseconds += (now() - start).count(); });
  return stage();
}

Rect grown(const Rect& rect, int by) {
  return {rect.x0 - by, rect.y0 - by, rect.x1 + by, rect.y1 + by};
}

std::vector<bool> polaritiesToTry(const DetectorSettings& settings, const QRCodeResult& previous) {
  if (settings.tryHarder <= 0) return {false};
  // A miss leaves `found` false, so the pass after it tries both polarities again.
  if (previous.found) return {previous.inverted};
  return {false, true};
}

// Fills `result` from the first symbol that decodes, or else the first of all, and returns that.
std::optional<Symbol> readBestSymbol(SymbolScanner& scanner, QRCodeResult& result, Timing& timing) {
  std::optional<Symbol> best;
  // The candidate starts as a copy to carry the window and polarity. If only the third of three
  // symbols decodes, `result` holds the first for two rounds and then the third. When the symbols
  // run out, the emptied candidate is not copied back.
  for (QRCodeResult candidate = result; !result.decoded;) {
    auto symbol = timed(timing.detect, [&] { return detectCode(scanner, candidate); });
    if (!symbol) break;
    timed(timing.decode, [&] { decodeCode(*symbol, candidate); });
    if (candidate.decoded || !best) {
      best = std::move(symbol);
      result = candidate;
    }
  }
  return best;
}

bool isBetter(const QRCodeResult& attempt, const QRCodeResult& best) {
  // `best` is not decoded here, as the caller stops at the first decoded attempt. Among undecoded
  // ones, four points beat three.
  if (!attempt.found) return false;
  return attempt.decoded || !best.found || (attempt.poseValid && !best.poseValid) ||
         attempt.points.size() > best.points.size();
}

}  // namespace

QRCodeResult detectAndDecode(const DetectorSettings& settings, const unsigned char* pixels,
                             int rowStride, int width, int height, const QRCodeResult& previous,
                             int useHybrid) {
  const std::lock_guard lock(passMutex);
  Timing timing;
  const Rect window = computeSearchWindow(previous, width, height);
  const zembrit::img::GreyImage image(const_cast<unsigned char*>(pixels), width, height, rowStride);
  SymbolScanner scanner = timed(timing.image, [&] {
    return SymbolScanner(
        image.view(window.x0, window.y0, window.x1 - window.x0, window.y1 - window.y0),
        useHybrid == kHybridBinarizer, settings.tryHarder > 0);
  });

  // Returned as it is when no attempt finds a code: the old pose, and a window that the next pass
  // widens.
  QRCodeResult best;
  best.window = window;
  best.pose = previous.pose;
  for (const bool inverted : polaritiesToTry(settings, previous)) {
    QRCodeResult attempt;
    attempt.window = window;
    attempt.inverted = inverted;
    // The scanner keeps its place between calls, so each polarity has to rewind it.
    scanner.restart(inverted);
    const auto symbol = readBestSymbol(scanner, attempt, timing);
    if (symbol && settings.estimatePose) {
      timed(timing.pose,
            [&] { estimateCodePose(settings, previous, *symbol, width, height, attempt); });
    }
    if (isBetter(attempt, best)) best = std::move(attempt);
    if (best.decoded) break;
  }

  if (++passesSinceTimingLine == kPassesPerTimingLine) {
    passesSinceTimingLine = 0;
    timing.log(best);
  }
  return best;
}

// In a 640x480 image the step is 30 and the margin 68. After a decode in the whole image the next
// window is {30, 30, 610, 450}, then {60, 60, 580, 420}, until it meets the code's box plus
// margin. Each miss moves every side out by 30, up to the image's edge.
Rect computeSearchWindow(const QRCodeResult& previous, int width, int height) {
  const Rect whole{0, 0, std::max(width, 0), std::max(height, 0)};
  const Rect& last = previous.window;
  if (!previous.decoded && last.x0 == last.x1 && last.y0 == last.y1) return whole;

  const int step = std::min(width, height) / kWindowStepDivisor;
  // Shrinking can turn a narrow window inside out; the union with the code's box puts its sides in
  // order again.
  Rect window = grown(last, previous.decoded ? -step : step);
  if (previous.decoded) {
    const Rect code = grown(previous.boundingBox(), std::min(width, height) / kWindowMarginDivisor);
    window = {std::min(code.x0, window.x0), std::min(code.y0, window.y0),
              std::max(code.x1, window.x1), std::max(code.y1, window.y1)};
  }
  window = {std::max(window.x0, 0), std::max(window.y0, 0), std::min(window.x1, width),
            std::min(window.y1, height)};
  // The frames may have shrunk since the last pass.
  return window.x0 < window.x1 && window.y0 < window.y1 ? window : whole;
}

std::optional<Symbol> detectCode(SymbolScanner& scanner, QRCodeResult& result) {
  std::optional<Symbol> symbol = scanner.next();
  result.found = symbol.has_value();
  result.points.clear();
  if (!symbol) return symbol;
  // From window to image coordinates: 10.7 in a window that starts at 102 becomes 112. The
  // symbol's own points stay relative to the window.
  for (const Eigen::Vector2f& point : symbol->points) {
    result.points.push_back({static_cast<int>(point.x() + static_cast<float>(result.window.x0)),
                             static_cast<int>(point.y() + static_cast<float>(result.window.y0))});
  }
  return symbol;
}

void decodeCode(const Symbol& symbol, QRCodeResult& result) {
  std::optional<std::string> text = decodeSymbol(symbol);
  result.decoded = text.has_value();
  if (!text) return;
  result.text = std::move(*text);
  result.dimension = static_cast<unsigned>(symbol.dimension());
}

}  // namespace core::qrcode
