#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "ostrium/img/Convolution.h"

namespace zembrit::img {

/// The most recent rows of something that is computed from top to bottom.
template <typename Value>
class RowCache {
 public:
  RowCache(int rowCount, std::size_t rowLength)
      : slots_(rowCount, {-1, std::vector<Value>(rowLength)}) {}

  /// Calls compute(y, values) for a missing row, which displaces the one `rowCount` rows above.
  template <typename Compute>
  const Value* row(int y, Compute compute) {
    Slot& slot = slots_[y % slots_.size()];
    if (slot.y != y) compute(y, slot.values.data());
    slot.y = y;
    return slot.values.data();
  }

 private:
  struct Slot {
    int y;
    std::vector<Value> values;
  };
  std::vector<Slot> slots_;
};

/// Convolves an image, which must not be empty, one row at a time: a blur so needs no scratch
/// image, and resizing can skip the rows that it does not sample. Between the steps each byte is
/// held as a Value, so that it is widened once and not for every tap.
///
/// An object serves one of its three operations. Each writes columns [begin, end) of `target`.
template <typename T>
class RowFilter {
 public:
  RowFilter(const Image<T>& source, const GaussianKernel& kernel)
      : source_(source),
        radius_(static_cast<int>(kernel.size() / 2)),
        rowLength_(source.width * sizeof(T)),
        runs_(kernel.size()),
        padded_(rowLength_ + kernel.size() * sizeof(T) + kBlock),
        result_(rowLength_ + kBlock),
        window_(std::min(2 * radius_ + 1, source.height), result_.size()) {
    for (const float tap : kernel) {
      taps_.push_back(static_cast<Value>(kFixedPoint ? tap * (1 << kFractionBits) + 0.5f : tap));
    }
  }

  void alongRow(int y, int begin, int end, T* target) {
    mixColumns(y, result_.data());
    narrow(begin, end, target);
  }

  void acrossRows(int y, int begin, int end, T* target) {
    mixRows(y, [this](int row, Value* out) { widen(row, out); });
    narrow(begin, end, target);
  }

  /// It reads each source row once, before any row from there on is asked for. So, going down,
  /// `target` may be the source's own row.
  void bothWays(int y, int begin, int end, T* target) {
    mixRows(y, [this](int row, Value* out) { mixColumns(row, out); });
    narrow(begin, end, target);
  }

 private:
  static constexpr bool kFixedPoint = sizeof(T) == 1;
  static constexpr int kFractionBits = 10;
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kVectorsPerBlock = 8;
  /// How many values are summed at once. Each buffer has that much room to spare.
  static constexpr std::size_t kBlock = kLanes * kVectorsPerBlock;

  using Value = std::conditional_t<kFixedPoint, int, float>;
  typedef Value Lanes __attribute__((vector_size(16)));
  typedef int IntLanes __attribute__((vector_size(16)));

  void widen(int y, Value* out) const { std::copy_n(source_.rowBytes(y), rowLength_, out); }

  void narrow(int begin, int end, T* target) const {
    std::transform(result_.data() + begin * sizeof(T), result_.data() + end * sizeof(T),
                   reinterpret_cast<unsigned char*>(target + begin),
                   [](Value value) { return static_cast<unsigned char>(static_cast<int>(value)); });
  }

  void mixColumns(int y, Value* out) {
    Value* first = padded_.data() + radius_ * sizeof(T);
    Value* last = first + rowLength_ - sizeof(T);
    widen(y, first);
    for (int distance = 1; distance <= radius_; ++distance) {
      std::copy_n(first, sizeof(T), first - distance * sizeof(T));
      std::copy_n(last, sizeof(T), last + distance * sizeof(T));
    }
    for (std::size_t tap = 0; tap < runs_.size(); ++tap) runs_[tap] = &padded_[tap * sizeof(T)];
    mixRuns(out);
  }

  template <typename ComputeRow>
  void mixRows(int y, ComputeRow computeRow) {
    const auto rowOfTap = [&](int tap) {
      return window_.row(std::clamp(y - radius_ + tap, 0, source_.height - 1), computeRow);
    };
    // Computing a row may use `runs_` itself, so all are fetched first.
    for (int tap = 0; tap <= 2 * radius_; ++tap) rowOfTap(tap);
    for (int tap = 0; tap <= 2 * radius_; ++tap) runs_[tap] = rowOfTap(tap);
    mixRuns(result_.data());
  }

  /// Adds up `runs_`, each weighted with its tap.
  void mixRuns(Value* out) const {
    for (std::size_t start = 0; start < rowLength_; start += kBlock) {
      Lanes sums[kVectorsPerBlock] = {};
      for (std::size_t tap = 0; tap < runs_.size(); ++tap) {
        for (std::size_t v = 0; v < kVectorsPerBlock; ++v) {
          Lanes values;
          std::memcpy(&values, runs_[tap] + start + v * kLanes, sizeof values);
          sums[v] += taps_[tap] * values;
        }
      }
      for (std::size_t v = 0; v < kVectorsPerBlock; ++v) {
        const Lanes bytes = toByteValues(sums[v]);
        std::memcpy(out + start + v * kLanes, &bytes, sizeof bytes);
      }
    }
  }

  static Lanes toByteValues(Lanes sums) {
    IntLanes whole;
    if constexpr (kFixedPoint) {
      whole = sums >> kFractionBits;  // Rounded taps can add up to more than one.
    } else {
      whole = __builtin_convertvector(sums + 0.5f, IntLanes);
    }
    const IntLanes black{};
    const IntLanes white = black + 255;
    whole = whole < black ? black : whole;
    return __builtin_convertvector(whole > white ? white : whole, Lanes);
  }

  const Image<T>& source_;
  int radius_;
  std::size_t rowLength_;  ///< In values.
  std::vector<Value> taps_;
  std::vector<const Value*> runs_;
  std::vector<Value> padded_;  ///< One row, with its edge pixels repeated.
  std::vector<Value> result_;
  RowCache<Value> window_;
};

}  // namespace zembrit::img
