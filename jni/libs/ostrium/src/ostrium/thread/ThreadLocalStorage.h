#pragma once

#include <pthread.h>

#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace zembrit::thread {

/// One pointer for each thread, null until that thread sets it. It never owns what it points to.
template <typename T>
class ThreadLocalStorage {
 public:
  ThreadLocalStorage() {
    if (pthread_key_create(&key_, nullptr) != 0) {
      throwLoggedRuntimeError(
          "thread::ThreadLocalStorage::initialize(): pthread_key_create failed.");
    }
  }

  ~ThreadLocalStorage() {
    if (pthread_key_delete(key_) != 0) {
      LogMessage(LogLevel::Error)
          << "thread::ThreadLocalStorage::~ThreadLocalStorage(): pthread_key_delete failed.";
    }
  }

  ThreadLocalStorage(const ThreadLocalStorage&) = delete;
  ThreadLocalStorage& operator=(const ThreadLocalStorage&) = delete;

  T* get() const { return static_cast<T*>(pthread_getspecific(key_)); }
  void set(T* value) { pthread_setspecific(key_, value); }

 private:
  pthread_key_t key_{};
};

}  // namespace zembrit::thread
