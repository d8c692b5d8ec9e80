#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zembrit::thread {

/// Runs tasks one at a time on the threads that bring them, and never makes a thread wait. So,
/// unlike a mutex, it cannot be part of a deadlock, whatever the tasks call and the callers hold.
/// It is for occasional tasks: a thread that brings them faster than they run keeps the one at work
/// from returning.
class Strand {
 public:
  using Task = std::function<void()>;

  /// Runs the task now, also from inside another task. But while another thread is at work, the
  /// task is left for that thread, which runs all that was left, in order, before it returns.
  ///
  /// The caller keeps the strand alive. The first exception is rethrown once no task is left.
  void run(Task task);

 private:
  void runUntilEmpty(Task first);
  /// With none left, gives an empty task and frees the strand.
  Task takeNext();

  std::mutex mutex_;
  /// No thread's id while the strand is free.
  std::thread::id runner_;
  std::deque<Task> waiting_;
};

}  // namespace zembrit::thread
