/*
 * Runs numbered shares of work on a pool and the calling thread together, and holds the futures in
 * a guard that waits for them even when an exception cuts the call short.
 */
#include "ostrium/thread/FanOut.h"

#include <boost/container/small_vector.hpp>

#include "ostrium/thread/ThreadPool.h"

namespace zembrit::thread {
namespace {

/// The shares handed to a pool. Waits for them when it dies, which a future alone does not.
class PostedShares {
 public:
  explicit PostedShares(int count) { futures_.reserve(static_cast<std::size_t>(count)); }

  ~PostedShares() {
    for (const auto& future : futures_) {
      // A future that collect has already taken is no longer valid, so this waits just for those
      // it did not reach.
      if (future.valid()) future.wait();
    }
  }

  void add(std::future<void> future) { futures_.push_back(std::move(future)); }

  void collect() {
    for (auto& future : futures_) future.get();
  }

 private:
  static constexpr std::size_t kSharesWithoutHeap = 8;
  boost::container::small_vector<std::future<void>, kSharesWithoutHeap> futures_;
};

}  // namespace

void fanOut(ThreadPool* pool, int shareCount, const std::function<void(int)>& work) {
  if (shareCount <= 1 || !pool || pool->isUnstaffed()) {
    for (int share = 0; share < shareCount; ++share) work(share);
    return;
  }
  PostedShares posted(shareCount - 1);
  for (int share = 1; share < shareCount; ++share) {
    // The tasks refer to the caller's function object without copying it, which holds because
    // posted outwaits them.
    posted.add(pool->addTask(std::cref(work), share));
  }
  work(0);
  posted.collect();
}

}  // namespace zembrit::thread
