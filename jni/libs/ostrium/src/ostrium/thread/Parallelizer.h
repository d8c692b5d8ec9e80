#pragma once

#include <functional>

namespace zembrit::thread {

class ThreadPool;

/// Splits a range of indices into chunks of nearly equal length and fans them out over a pool.
class Parallelizer {
 public:
  /// As a part count: one part for each worker and one for the calling thread.
  static constexpr int kAutomatic = -1;

  Parallelizer(ThreadPool* pool, int parts);

  /// Whether the pool's idle workers spin while `run` runs. Off at first.
  void setBusyWait(bool enabled) { busyWait_ = enabled; }

  /// Calls functor(chunkBegin, chunkEnd, chunkIndex) for each part of [begin, end), also for empty
  /// ones; the longer chunks come first. Without a pool the whole range is chunk 0.
  template <typename Functor>
  void run(Functor&& functor, unsigned begin, unsigned end) const {
    runChunks(std::ref(functor), begin, end);
  }

 private:
  void runChunks(const std::function<void(unsigned, unsigned, int)>& functor, unsigned begin,
                 unsigned end) const;

  ThreadPool* pool_;
  int parts_;
  bool busyWait_ = false;
};

}  // namespace zembrit::thread
