#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ostrium/thread/TaskCallable.h"

namespace zembrit::thread {

/// Worker threads that take tasks from one queue, first in, first out. Workers that are told to
/// end empty the queue first. A task must not stop, resize or fan out over its own pool.
class ThreadPool {
 public:
  ThreadPool(int threadCount, const std::string& name);
  /// Without workers: tasks wait in the queue until setThreadCount starts some.
  explicit ThreadPool(const std::string& name) : name_(name) {}
  ~ThreadPool() { stop(); }

  const std::string& name() const { return name_; }
  int threadCount() const;

  /// Whether a task would be accepted and then wait, because there is no worker to run it.
  bool isUnstaffed() const;

  /// Replaces all workers, unless there are that many already.
  void setThreadCount(int count);

  /// Ends the workers, after which addTask fails. Does nothing to a pool without workers.
  void stop();

  /// While on, idle workers poll the queue and do not sleep: a task starts sooner, and every idle
  /// worker burns a core. For short parallel sections only.
  void setBusyWait(bool enabled);

  /// Queues a call with copies of the arguments. The future rethrows what the call throws.
  template <typename Callable, typename... Arguments>
  auto addTask(Callable&& callable, Arguments&&... arguments) {
    auto call =
        std::bind_front(std::forward<Callable>(callable), std::forward<Arguments>(arguments)...);
    using Task = std::packaged_task<std::invoke_result_t<decltype(call)&>()>;
    Task task(std::move(call));
    auto future = task.get_future();
    enqueue(std::make_unique<Private::TaskCallable::TaskCallableType<Task>>(std::move(task)));
    return future;
  }

 private:
  using QueuedTask = std::unique_ptr<Private::TaskCallable::TaskCallableBase>;
  struct ThreadFunctionObject;

  void enqueue(QueuedTask task);
  /// Null when the worker is to end.
  QueuedTask waitForTask();

  // Both need controlMutex_.
  void startWorkers(int count);
  void stopWorkers();

  const std::string name_;

  mutable std::mutex controlMutex_;  // Taken before queueMutex_.
  std::vector<std::thread> workers_;

  mutable std::mutex queueMutex_;
  std::condition_variable wakeUp_;
  std::deque<QueuedTask> queue_;
  bool alive_ = true;
  bool busyWait_ = false;
};

}  // namespace zembrit::thread
