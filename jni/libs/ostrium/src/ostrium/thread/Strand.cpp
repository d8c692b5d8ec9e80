#include "ostrium/thread/Strand.h"

#include <exception>
#include <utility>

namespace zembrit::thread {

void Strand::run(Task task) {
  if (!task) return;
  std::unique_lock lock(mutex_);
  if (runner_ == std::this_thread::get_id()) {
    lock.unlock();
    task();
  } else if (runner_ == std::thread::id()) {
    runner_ = std::this_thread::get_id();
    lock.unlock();
    runUntilEmpty(std::move(task));
  } else {
    waiting_.push_back(std::move(task));
  }
}

void Strand::runUntilEmpty(Task first) {
  std::exception_ptr failure;
  for (Task task = std::move(first); task; task = takeNext()) {
    try {
      task();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

Strand::Task Strand::takeNext() {
  const std::lock_guard lock(mutex_);
  if (waiting_.empty()) {
    runner_ = {};
    return nullptr;
  }
  Task next = std::move(waiting_.front());
  waiting_.pop_front();
  return next;
}

}  // namespace zembrit::thread
