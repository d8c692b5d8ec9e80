#include "ostrium/thread/ThreadPool.h"

#include "ostrium/log/Failure.h"

namespace zembrit::thread {

struct ThreadPool::ThreadFunctionObject {
  ThreadPool* pool;

  void operator()() const {
    while (const QueuedTask task = pool->waitForTask()) task->run();
  }
};

// Delegating makes the destructor join the workers that did start, should a later one fail to.
ThreadPool::ThreadPool(int threadCount, const std::string& name) : ThreadPool(name) {
  setThreadCount(threadCount);
}

int ThreadPool::threadCount() const {
  const std::lock_guard lock(controlMutex_);
  return static_cast<int>(workers_.size());
}

bool ThreadPool::isUnstaffed() const {
  const std::lock_guard control(controlMutex_);
  const std::lock_guard lock(queueMutex_);
  return alive_ && workers_.empty();
}

void ThreadPool::setThreadCount(int count) {
  const std::lock_guard lock(controlMutex_);
  if (count == static_cast<int>(workers_.size())) return;
  stopWorkers();
  startWorkers(count);
}

void ThreadPool::stop() {
  const std::lock_guard lock(controlMutex_);
  stopWorkers();
}

void ThreadPool::setBusyWait(bool enabled) {
  {
    const std::lock_guard lock(queueMutex_);
    busyWait_ = enabled;
  }
  if (enabled) wakeUp_.notify_all();
}

void ThreadPool::enqueue(QueuedTask task) {
  std::unique_lock lock(queueMutex_);
  if (!alive_) throwLoggedRuntimeError("thread::ThreadPool::addTask(): !alive_");
  queue_.push_back(std::move(task));
  const bool workersSleep = !busyWait_;
  lock.unlock();
  if (workersSleep) wakeUp_.notify_one();
}

ThreadPool::QueuedTask ThreadPool::waitForTask() {
  std::unique_lock lock(queueMutex_);
  while (queue_.empty()) {
    if (!alive_) return nullptr;
    if (busyWait_) {
      lock.unlock();
      std::this_thread::yield();
      lock.lock();
    } else {
      wakeUp_.wait(lock);
    }
  }
  QueuedTask task = std::move(queue_.front());
  queue_.pop_front();
  return task;
}

void ThreadPool::startWorkers(int count) {
  {
    const std::lock_guard lock(queueMutex_);
    alive_ = true;
    busyWait_ = false;
  }
  workers_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) workers_.emplace_back(ThreadFunctionObject{this});
}

void ThreadPool::stopWorkers() {
  if (workers_.empty()) return;
  {
    const std::lock_guard lock(queueMutex_);
    alive_ = false;
  }
  wakeUp_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace zembrit::thread
