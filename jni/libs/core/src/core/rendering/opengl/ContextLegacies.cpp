#include "core/rendering/opengl/ContextLegacies.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

#include "core/rendering/opengl/GLContext.h"

namespace core::rendering::opengl {
namespace {

using Weak = std::weak_ptr<GLContext>;
using Legacy = std::shared_ptr<GLContext>;

/// Without locking either, which could make the caller the last owner of a context under the lock.
template <typename Other>
bool isSame(const Weak& one, const std::weak_ptr<Other>& other) {
  return !one.owner_before(other) && !other.owner_before(one);
}

/// Legacies that no context has looked at, and that no live one will: those of a few sessions of an
/// app, closed off the render thread with no context current in between, wait for a context made
/// later. Older ones are given up, as they would only pile up where no context of their group is
/// made again.
constexpr std::size_t kMostWaiting = 8;

struct Left {
  /// Whether no context looks at it now, nor has looked: it takes the next that is enlisted.
  bool waits() const { return lookers.empty() && !lookedAt; }

  Legacy context;
  /// The contexts that have yet to look at it.
  std::vector<Weak> lookers;
  bool lookedAt = false;
};

struct Registry {
  std::mutex mutex;
  std::vector<Weak> contexts;
  std::vector<Left> legacies;
  std::atomic<std::size_t> size{0};

  /// Moves the legacies that none can take any more to `dropped`, which dies after the lock.
  void dropUntakeable(std::vector<Legacy>& dropped) {
    std::erase_if(contexts, [](const Weak& context) { return context.expired(); });
    std::size_t waiting = 0;
    // The newest first, so that the oldest of those waiting go.
    for (auto left = legacies.rbegin(); left != legacies.rend(); ++left) {
      std::erase_if(left->lookers, [](const Weak& context) { return context.expired(); });
      const bool waits = left->waits() && ++waiting <= kMostWaiting;
      if (left->lookers.empty() && !waits) dropped.push_back(std::move(left->context));
    }
    std::erase_if(legacies, [](const Left& left) { return !left.context; });
    size = legacies.size();
  }
};

/// Never destroyed: contexts may die during the exit of the process.
Registry& registry() {
  static auto* const instance = new Registry;
  return *instance;
}

}  // namespace

bool ContextLegacies::anyLeft() {
  return registry().size > 0;
}

void ContextLegacies::enlist(const Weak& context) {
  Registry& all = registry();
  std::vector<Legacy> dropped;
  const std::lock_guard lock(all.mutex);
  all.dropUntakeable(dropped);
  all.contexts.push_back(context);
  // What was left before it, and has not been looked at yet, may be of its group too.
  for (Left& left : all.legacies) {
    if (!left.lookedAt) left.lookers.push_back(context);
  }
}

void ContextLegacies::leave(Legacy legacy) {
  Registry& all = registry();
  std::vector<Legacy> dropped;
  Left left{std::move(legacy), {}};
  const Weak self = left.context;
  const std::lock_guard lock(all.mutex);
  // It will look at nothing again: two legacies must not wait for each other.
  const auto isSelf = [&](const Weak& context) { return isSame(context, self); };
  std::erase_if(all.contexts, isSelf);
  for (Left& earlier : all.legacies) std::erase_if(earlier.lookers, isSelf);
  std::copy_if(all.contexts.begin(), all.contexts.end(), std::back_inserter(left.lookers),
               [](const Weak& context) { return !context.expired(); });
  all.legacies.push_back(std::move(left));
  all.dropUntakeable(dropped);
}

std::vector<Legacy> ContextLegacies::claim(const GLContext& heir,
                                           const std::function<bool(const GLContext&)>& inherits) {
  Registry& all = registry();
  std::vector<Legacy> claimed;
  std::vector<Legacy> dropped;
  const std::lock_guard lock(all.mutex);
  const auto self = heir.weak_from_this();
  for (Left& left : all.legacies) {
    const bool looks =
        std::erase_if(left.lookers, [&](const Weak& looker) { return isSame(looker, self); }) > 0;
    left.lookedAt = left.lookedAt || looks;
    if (looks && inherits(*left.context)) claimed.push_back(std::move(left.context));
  }
  std::erase_if(all.legacies, [](const Left& left) { return !left.context; });
  all.dropUntakeable(dropped);
  return claimed;
}

void ContextLegacies::forgetTheDead() {
  Registry& all = registry();
  std::vector<Legacy> dropped;
  const std::lock_guard lock(all.mutex);
  all.dropUntakeable(dropped);
}

}  // namespace core::rendering::opengl
