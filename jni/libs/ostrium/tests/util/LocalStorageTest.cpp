#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <thread>

#include "ostrium/util/LocalStorage.h"

namespace zembrit::util {
namespace {

using testing::ElementsAre;
using Key = LocalStorage::Key;

struct Value : AbstractLocalData {
  ~Value() override { onRelease(); }
  std::function<void()> onRelease = [] {};
};

TEST(LocalStorage, AKeyKnowsTheLivingStoragesThatHoldItsValues) {
  const Key key, other;
  EXPECT_EQ(other.id(), key.id() + 1);
  auto a = std::make_shared<LocalStorage>(), b = std::make_shared<LocalStorage>();
  const auto value = std::make_shared<Value>();
  b->set(key, std::make_shared<Value>());
  a->set(key, value);
  b->set(key, value);
  EXPECT_EQ(b->get(key), value);
  EXPECT_EQ(b->get(other), nullptr);
  EXPECT_THAT(key.storages(), ElementsAre(b, a));

  b->set(key, nullptr);
  EXPECT_THAT(key.storages(), ElementsAre(a));
  a.reset();
  EXPECT_THAT(key.storages(), ElementsAre());
  EXPECT_EQ(value.use_count(), 1);
}

TEST(LocalStorage, ADyingKeyReleasesItsValuesOutsideTheLocks) {
  const auto storage = std::make_shared<LocalStorage>();
  const Key other;
  std::optional<Key> key(std::in_place);
  auto value = std::make_shared<Value>();
  value->onRelease = [&] { storage->set(other, std::make_shared<Value>()); };
  storage->set(*key, value);
  value.reset();
  key.reset();
  EXPECT_NE(storage->get(other), nullptr);
}

TEST(LocalStorage, KeysMayDieOnAnotherThread) {
  const auto storage = std::make_shared<LocalStorage>();
  const auto value = std::make_shared<Value>();
  const auto churn = [&] {
    for (int i = 0; i < 2000; ++i) storage->set(Key(), value);
  };
  std::thread other(churn);
  churn();
  other.join();
  EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
}  // namespace zembrit::util
