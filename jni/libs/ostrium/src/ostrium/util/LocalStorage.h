#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace zembrit::util {

/// The base of every value in a LocalStorage.
class AbstractLocalData {
 public:
  virtual ~AbstractLocalData() = default;
};

/// Lets clients attach their own data to an object that does not know them: the object owns a
/// storage, and each client owns a key. A storage must be owned by a std::shared_ptr.
///
/// Safe on any thread. Values are released outside the locks, so their destructors may use it.
class LocalStorage : public std::enable_shared_from_this<LocalStorage> {
 public:
  class Key {
   public:
    Key();
    /// Removes this key's value from every storage.
    ~Key();

    /// Unique in the process, counted from 0.
    int id() const { return id_; }

    /// The living storages that hold a value for this key, in the order in which they got it.
    std::vector<std::shared_ptr<LocalStorage>> storages() const;

   private:
    friend class LocalStorage;
    void add(const std::shared_ptr<LocalStorage>& storage) const;
    void remove(const std::shared_ptr<LocalStorage>& storage) const;

    const int id_;
    mutable std::mutex mutex_;  // Taken after a storage's.
    mutable std::vector<std::weak_ptr<LocalStorage>> storages_;
  };

  /// Empty when nothing is stored under the key.
  std::shared_ptr<AbstractLocalData> get(const Key& key) const;

  /// An empty value erases the entry.
  void set(const Key& key, const std::shared_ptr<AbstractLocalData>& value);

  void erase(const Key& key);

 private:
  mutable std::mutex mutex_;
  std::unordered_map<int, std::shared_ptr<AbstractLocalData>> values_;
};

}  // namespace zembrit::util
