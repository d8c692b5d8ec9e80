/*
 * Remembers for each thread what was learned about its current real context, for as long as a
 * stretch is open. The constructor and destructor only count the nesting, and the outermost
 * destructor clears the answers. Nothing is kept at depth 0, so no answer passes from one stretch
 * to the next.
 */
#include "core/rendering/opengl/SteadyRealContext.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace core::rendering::opengl {
namespace {

struct Stretch {
  int depth = 0;
  /// A few marks at most: the thread's context's, and those of the legacies that it inherits.
  std::vector<std::pair<std::uint32_t, ContextMark::Found>> answers;
  // Empty means not asked yet, so a null handle can be kept as an answer.
  std::optional<const void*> handle;
};

thread_local Stretch stretch;

}  // namespace

SteadyRealContext::SteadyRealContext() {
  ++stretch.depth;
}

SteadyRealContext::~SteadyRealContext() {
  if (--stretch.depth == 0) forgetAnswers();
}

std::optional<ContextMark::Found> SteadyRealContext::answerOf(std::uint32_t markSerial) {
  const auto kept = std::ranges::find(stretch.answers, markSerial,
                                      &std::pair<std::uint32_t, ContextMark::Found>::first);
  if (kept == stretch.answers.end()) return std::nullopt;
  return kept->second;
}

void SteadyRealContext::keep(std::uint32_t markSerial, ContextMark::Found found) {
  if (stretch.depth > 0) stretch.answers.emplace_back(markSerial, found);
}

std::optional<const void*> SteadyRealContext::handle() {
  return stretch.handle;
}

void SteadyRealContext::keepHandle(const void* handle) {
  if (stretch.depth > 0) stretch.handle = handle;
}

void SteadyRealContext::forgetAnswers() {
  stretch.answers.clear();
  stretch.handle.reset();
}

// At depth 0 nothing is kept, unless the code called opens a stretch of its own, which counts from
// 1 and clears its answers at its end.
SteadyRealContext::CallOut::CallOut() : suspendedDepth_(std::exchange(stretch.depth, 0)) {
  forgetAnswers();
}

SteadyRealContext::CallOut::~CallOut() {
  forgetAnswers();
  stretch.depth = suspendedDepth_;
}

}  // namespace core::rendering::opengl
