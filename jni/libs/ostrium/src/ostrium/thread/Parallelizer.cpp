#include "ostrium/thread/Parallelizer.h"

#include <algorithm>

#include "ostrium/log/Failure.h"
#include "ostrium/thread/FanOut.h"
#include "ostrium/thread/ThreadPool.h"
#include "ostrium/util/ScopeExit.h"

namespace zembrit::thread {

Parallelizer::Parallelizer(ThreadPool* pool, int parts) : pool_(pool), parts_(parts) {
  if (parts == kAutomatic) parts_ = pool ? pool->threadCount() + 1 : 1;
}

void Parallelizer::runChunks(const std::function<void(unsigned, unsigned, int)>& functor,
                             unsigned begin, unsigned end) const {
  if (!pool_ || parts_ == 1) return functor(begin, end, 0);
  OSTRIUM_FORCED_ASSERT(parts_ > 0);

  const auto chunkStart = [&](int chunk) {
    const auto index = static_cast<unsigned>(chunk);
    const auto parts = static_cast<unsigned>(parts_);
    return begin + index * ((end - begin) / parts) + std::min(index, (end - begin) % parts);
  };
  OSTRIUM_FORCED_ASSERT(chunkStart(parts_) == end);

  if (busyWait_) pool_->setBusyWait(true);
  const util::ScopeExit stopSpinning([&] {
    if (busyWait_) pool_->setBusyWait(false);
  });
  fanOut(pool_, parts_,
         [&](int chunk) { functor(chunkStart(chunk), chunkStart(chunk + 1), chunk); });
}

}  // namespace zembrit::thread
