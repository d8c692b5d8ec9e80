#pragma once

#include <functional>

namespace zembrit::thread {

class ThreadPool;

/// Calls `work` with every share from 0 to `shareCount` - 1: share 0 on the calling thread and the
/// others on the pool, or all in order on the calling thread when there is no pool or no worker.
///
/// It never leaves while a share still runs, so `work` may use the caller's stack. Of several
/// failures it rethrows that of the lowest share.
void fanOut(ThreadPool* pool, int shareCount, const std::function<void(int share)>& work);

struct ShareRange {
  int begin;
  int end;
};

/// A share's items when all shares get equally many, and the last also takes the remainder.
constexpr ShareRange rangeOfShare(int share, int shareCount, int itemCount) {
  const int length = itemCount / shareCount;
  return {share * length, share == shareCount - 1 ? itemCount : (share + 1) * length};
}

}  // namespace zembrit::thread
