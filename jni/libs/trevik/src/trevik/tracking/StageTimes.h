#pragma once

#include <boost/circular_buffer.hpp>

#include <array>
#include <chrono>
#include <iosfwd>

namespace zembrit::tracking {

/// The stages of a frame, in the order of the log line.
enum class Stage { Pyramid, Corners, Patches, Features, Matching, Tracking, Detection, Pose, All };

/// How long the stages of the latest frames took.
class StageTimes {
 public:
  using Clock = std::chrono::steady_clock;

  void beginFrame();

  /// Calls `work` and adds its duration to the stage.
  template <typename Work>
  void measure(Stage stage, Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    add(stage, Clock::now() - start);
  }

  void endFrame();

  /// Of the latest frame, unrounded.
  Clock::duration duration(Stage stage) const { return stages_[static_cast<int>(stage)].exact; }

  /// The means of the latest frames in whole milliseconds: "PRE: 0, COR: 1, ...".
  friend std::ostream& operator<<(std::ostream& out, const StageTimes& times);

 private:
  static constexpr std::size_t kFramesKept = 12;

  struct Record {
    Clock::duration exact{};
    std::chrono::milliseconds truncated{};  // Each measurement by itself.
    boost::circular_buffer<float> recent{kFramesKept};
  };

  void add(Stage stage, Clock::duration duration);

  Clock::time_point frameStart_;
  std::array<Record, static_cast<int>(Stage::All) + 1> stages_;
};

}  // namespace zembrit::tracking
