/*
 * Adds up the time each stage takes within a frame and prints means over the latest frames.
 * `beginFrame` clears the sums, `add` raises them, and `endFrame` moves them into the ring buffers
 * that the log line averages.
 */
#include "trevik/tracking/StageTimes.h"

#include <algorithm>
#include <numeric>
#include <ostream>

namespace zembrit::tracking {

void StageTimes::beginFrame() {
  for (Record& record : stages_) {
    record.exact = {};
    record.truncated = {};
  }
  frameStart_ = Clock::now();
}

void StageTimes::add(Stage stage, Clock::duration duration) {
  Record& record = stages_[static_cast<int>(stage)];
  record.exact += duration;
  // Each measurement loses its fraction before the sum: two of 1.6 ms count as 2 here but 3.2 in
  // `exact`.
  record.truncated += std::chrono::duration_cast<std::chrono::milliseconds>(duration);
}

void StageTimes::endFrame() {
  add(Stage::All, Clock::now() - frameStart_);
  for (Record& record : stages_) {
    record.recent.push_back(static_cast<float>(record.truncated.count()));
  }
}

std::ostream& operator<<(std::ostream& out, const StageTimes& times) {
  constexpr std::array kTags{"PRE", "COR", "CPTCH", "FEAT", "CRSP", "TRCK", "DET", "POSE", "ALL"};
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    const auto& recent = times.stages_[i].recent;
    const float sum = std::accumulate(recent.begin(), recent.end(), 0.0F);
    // Before the first `endFrame` the buffers are empty; the 1 makes that mean 0 rather than 0/0.
    const float mean = sum / static_cast<float>(std::max<std::size_t>(recent.size(), 1));
    out << (i == 0 ? "" : ", ") << kTags[i] << ": " << static_cast<long long>(mean + 0.5F);
  }
  return out;
}

}  // namespace zembrit::tracking
