#include "ostrium/util/LocalStorage.h"

#include <atomic>
#include <utility>

namespace zembrit::util {
namespace {

std::atomic<int> nextKeyId = 0;

}  // namespace

LocalStorage::Key::Key() : id_(nextKeyId++) {}

LocalStorage::Key::~Key() {
  for (const auto& storage : storages()) storage->erase(*this);
}

std::vector<std::shared_ptr<LocalStorage>> LocalStorage::Key::storages() const {
  std::vector<std::shared_ptr<LocalStorage>> alive;
  const std::lock_guard lock(mutex_);
  alive.reserve(storages_.size());
  for (const auto& entry : storages_) {
    if (auto storage = entry.lock()) alive.push_back(std::move(storage));
  }
  return alive;
}

void LocalStorage::Key::add(const std::shared_ptr<LocalStorage>& storage) const {
  const std::lock_guard lock(mutex_);
  std::erase_if(storages_, [](const auto& entry) { return entry.expired(); });
  storages_.push_back(storage);
}

void LocalStorage::Key::remove(const std::shared_ptr<LocalStorage>& storage) const {
  const std::lock_guard lock(mutex_);
  // Compares owners: locking an entry could make this the last reference to another storage.
  std::erase_if(storages_, [&](const auto& entry) {
    return !entry.owner_before(storage) && !storage.owner_before(entry);
  });
}

std::shared_ptr<AbstractLocalData> LocalStorage::get(const Key& key) const {
  const std::lock_guard lock(mutex_);
  const auto found = values_.find(key.id());
  return found == values_.end() ? nullptr : found->second;
}

void LocalStorage::set(const Key& key, const std::shared_ptr<AbstractLocalData>& value) {
  if (!value) return erase(key);
  std::shared_ptr<AbstractLocalData> replaced;  // Outlives the lock.
  const std::lock_guard lock(mutex_);
  replaced = std::exchange(values_[key.id()], value);
  if (!replaced) key.add(shared_from_this());
}

void LocalStorage::erase(const Key& key) {
  decltype(values_)::node_type erased;  // Outlives the lock.
  const std::lock_guard lock(mutex_);
  erased = values_.extract(key.id());
  key.remove(shared_from_this());
}

}  // namespace zembrit::util
