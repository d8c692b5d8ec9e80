#pragma once

#include <utility>

namespace zembrit::thread::Private::TaskCallable {

/// An entry of a pool's queue. Unlike std::function it can hold a callable that only moves.
class TaskCallableBase {
 public:
  virtual void run() = 0;
  virtual ~TaskCallableBase() = default;
};

template <typename T>
class TaskCallableType final : public TaskCallableBase {
 public:
  explicit TaskCallableType(T callable) : callable_(std::move(callable)) {}
  void run() override { callable_(); }

 private:
  T callable_;
};

}  // namespace zembrit::thread::Private::TaskCallable
