#pragma once

#include <EGL/egl.h>

#include <optional>
#include <type_traits>

#include "camera/ForeignContext.h"
#include "ostrium/thread/ThreadPool.h"

namespace camera {

/// A thread of another GL user, where its real context (`ForeignContext`) is current throughout.
/// Every call waits for its work, and rethrows what that throws.
class ForeignThread {
 public:
  ForeignThread() {
    run([&] { context_.emplace(); });
  }

  ~ForeignThread() {
    run([&] { context_.reset(); });
  }

  ForeignThread(const ForeignThread&) = delete;
  ForeignThread& operator=(const ForeignThread&) = delete;

  template <typename Work>
  std::invoke_result_t<Work> run(Work work) {
    return thread_.addTask(work).get();
  }

  /// Its real context, as EGL knows it.
  EGLContext context() const { return context_->context(); }

  static int all() { return ForeignContext::all(); }

  int intactObjects() {
    return run([&] { return context_->intactObjects(); });
  }

  bool keepsItsBindings() {
    return run([&] { return context_->keepsItsBindings(); });
  }

 private:
  /// Made, used and ended on the thread.
  std::optional<ForeignContext> context_;
  zembrit::thread::ThreadPool thread_{1, "Foreign"};
};

}  // namespace camera
