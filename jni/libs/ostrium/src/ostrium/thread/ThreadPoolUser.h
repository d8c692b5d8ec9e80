#pragma once

namespace zembrit::thread {

class ThreadPool;

/// The base of algorithms that can spread their work over a pool.
class ThreadPoolUser {
 public:
  virtual ~ThreadPoolUser() = default;

  /// Set and kept alive by the algorithm's owner. While null, all work runs on the calling thread.
  ThreadPool* pool_ = nullptr;
};

}  // namespace zembrit::thread
