/*
 * Rates the device by the largest BogoMIPS figure in the kernel's processor listing, scaled up to
 * the maximum clock. The first request warms up the cores, reads the files and stores the figures;
 * later ones just search the stored list. Lines and numbers that do not parse are skipped without
 * a report.
 */
#include "ostrium/sys/DeviceInfo.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <boost/tokenizer.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <optional>

#include "ostrium/io/Files.h"
#include "ostrium/thread/ThreadPool.h"

namespace zembrit::sys::android {
namespace {

constexpr int kWarmUpThreads = 4;
constexpr int kWarmUpSteps = 1'000'000;

// Only there so that the warm-up cannot be optimised away.
std::atomic<float> warmUpC = 1000;
std::atomic<float> warmUpD = 1;

void keepProcessorBusy() {
  float c = warmUpC;
  float d = warmUpD;
  for (int step = 0; step < kWarmUpSteps; ++step) {
    c = std::sqrt(c * c - 0.5f);
    d = std::sqrt(d * d + 0.2f) - c;
  }
  warmUpC = c;
  warmUpD = d;
}

// An idle phone switches cores off and slows the others, and then reports less than it has.
void warmUpProcessors() {
  thread::ThreadPool pool(kWarmUpThreads, "WarmUp");
  for (int i = 0; i < kWarmUpThreads; ++i) pool.addTask(keepProcessorBusy);
}

template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
  Number number{};
  if (!boost::conversion::try_lexical_convert(text, number)) return std::nullopt;
  // The conversion accepts texts such as "nan" and "inf" for a float, which must not reach the
  // maximum or the scaling.
  return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// The figure of a line such as "BogoMIPS : 38.40".
std::optional<float> parseBogoMips(std::string line) {
  for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const boost::tokenizer<boost::char_separator<char>> tokenizer(
      line, boost::char_separator<char>(": \t\r"));
  const std::vector<std::string> tokens(tokenizer.begin(), tokenizer.end());
  // The separators swallow the colon and blanks, so the example gives "bogomips" and "38.40". A
  // line with more words has another token count and is refused.
  if (tokens.size() != 2 || tokens[0].find("bogomips") == std::string::npos) return std::nullopt;
  return parseNumber<float>(tokens[1]);
}

int readFrequency(const std::string& path) {
  const auto lines = io::readLines(path);
  // A missing, empty or unreadable figure becomes 0, which makes collect skip the scaling.
  return lines.empty() ? 0 : parseNumber<int>(lines.front()).value_or(0);
}

}  // namespace

DeviceInfo& DeviceInfo::instance() {
  static DeviceInfo device{Sources{}};
  return device;
}

float DeviceInfo::speedRatingBogoMips() {
  // Callers that arrive during the first collection wait for it. Afterwards the list is only read,
  // so it needs no lock.
  std::call_once(initialized_, &DeviceInfo::collect, this);
  return bogoMips_.empty() ? 0 : *std::max_element(bogoMips_.begin(), bogoMips_.end());
}

void DeviceInfo::collect() {
  // This must precede the reads, because the reported cores and the current clock depend on load.
  warmUpProcessors();
  for (const std::string& line : io::readLines(sources_.cpuInfo)) {
    if (const auto figure = parseBogoMips(line)) bogoMips_.push_back(*figure);
  }

  const int max = readFrequency(sources_.maxFrequency);
  const int current = readFrequency(sources_.currentFrequency);
  // The lower bound also prevents a division by 0. At 1,000,000 of 2,000,000 a figure of 38.4
  // becomes 76.8; at full clock it stays.
  if (0 < current && current < max) {
    for (float& figure : bogoMips_) figure *= static_cast<float>(max) / static_cast<float>(current);
  }
}

}  // namespace zembrit::sys::android
