#include "core/util/UnnestedCalls.h"

#include <algorithm>
#include <cstddef>

namespace core::util {
namespace {

// Dropping a call frees what it holds, which may queue more.
void dropAll(WaitingCalls& waiting) {
  while (!waiting.empty()) {
    WaitingCalls dropped = std::move(waiting);
    waiting.clear();
    dropped.clear();
  }
}

void runAll(WaitingCalls& waiting) {
  while (!waiting.empty()) {
    std::function<void()> next = std::move(waiting.back());
    waiting.pop_back();
    const std::size_t first = waiting.size();
    next();
    next = nullptr;
    // Popped from the back, the calls that `next` made must run first to last.
    std::reverse(waiting.begin() + static_cast<std::ptrdiff_t>(first), waiting.end());
  }
}

}  // namespace

void runUnnested(WaitingCalls*& running, std::function<void()> call) {
  if (running) {
    running->push_back(std::move(call));
    return;
  }
  WaitingCalls waiting{std::move(call)};
  running = &waiting;
  try {
    runAll(waiting);
  } catch (...) {
    dropAll(waiting);
    running = nullptr;
    throw;
  }
  running = nullptr;
}

}  // namespace core::util
