/*
 * Builds the tables through which blocks are read and written: a map of readers and a map of
 * writers for each policy, and a list of blocks for each format version.
 * `initializeDispatcherMaps` has to run before the getters. It fills the maps once and raises a
 * flag at the end, and the getters check that flag before they hand out a reference. Nothing here
 * changes a map once the flag is up, so the references can be read without a lock.
 */
#include "trevik/feature/io/DispatcherMaps.h"

#include <atomic>
#include <mutex>

#include "ostrium/log/Failure.h"
#include "trevik/feature/io/BlockPayloads.h"
#include "trevik/feature/io/FormatVersion.h"

namespace zembrit::feature::io::impl {
namespace {

using Luminance = hip::FeaturePolicyLuminance;
using Color = hip::FeaturePolicyColor;
using DBrief = dbrief::FeaturePolicyDBrief;
using BinSift = sift::FeaturePolicyBinSIFT;

// Appears only in the error text of `filled`. A policy without a specialisation stays null and is
// then printed without its argument.
template <typename Policy>
constexpr const char* kPolicyName = nullptr;
template <>
constexpr const char* kPolicyName<Luminance> = "hip::FeaturePolicyLuminance";
template <>
constexpr const char* kPolicyName<Color> = "hip::FeaturePolicyColor";
template <>
constexpr const char* kPolicyName<DBrief> = "dbrief::FeaturePolicyDBrief";
template <>
constexpr const char* kPolicyName<BinSift> = "sift::FeaturePolicyBinSIFT";

std::atomic<bool> dispatcherMapsInitialized = false;

// Never destroyed: a Java thread may be loading a target while the process exits.
template <typename Map>
Map& storage() {
  // One map per `Map` type: registration and getters that name the same type reach the same
  // object.
  static auto* const map = new Map;
  return *map;
}

template <typename Map>
const Map& filled(const char* getter, const char* policy = nullptr) {
  if (!dispatcherMapsInitialized) {
    const std::string arguments = policy ? std::string("<") + policy + ">" : "";
    throwLoggedRuntimeError(std::string("[feature::io::impl::") + getter + arguments +
                            "()] IO dispatcher map not initialized");
  }
  return storage<Map>();
}

template <typename Map>
void insert(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
  // `emplace` keeps the old entry when the key exists, so a block registered twice throws instead
  // of being silently dropped.
  if (!map.emplace(key, value).second) {
    throwLoggedRuntimeError(
        "[[feature::io::impl::_::insert<>()] Error when inserting element into IO dispatcher map.");
  }
}

/// Starts a policy's two maps anew with the blocks that every policy has.
template <typename Policy>
class Registration {
 public:
  Registration() {
    // An attempt that threw halfway leaves entries behind, and a retry would take them for
    // duplicates.
    readers_.clear();
    writers_.clear();
    add(INFO_BLOCK, readInfoBlock, writeInfoBlock<Policy>);
    add(END_BLOCK, readEndBlock, writeEndBlock);
    add(GEOMETRY_BLOCK, readGeometryBlock, writeGeometryBlock);
    add(VIEWPOINT_BLOCK, readViewpointBlock, writeViewpointBlock);
  }

  template <typename Reader, typename Writer>
  Registration& add(TargetFingerprintBlockId id, Reader* reader, Writer* writer) {
    // The key is made from the id alone and takes the default version. Reader and writer go in
    // under the same key.
    insert(readers_, {id}, reader);
    insert(writers_, {id}, writer);
    return *this;
  }

 private:
  ReaderDispatcherMap<Policy>& readers_ = storage<ReaderDispatcherMap<Policy>>();
  WriterDispatcherMap<Policy>& writers_ = storage<WriterDispatcherMap<Policy>>();
};

void initializeReaderAndWriterDispatcherMaps() {
  // The order of the `add` calls does not matter, since the maps sort by key; the order of writing
  // comes from the versioning map.
  Registration<Luminance>()
      .add(HIP_FEATURE_BLOCK, readHipFeatureBlock, writeHipFeatureBlock)
      .add(HIP_INDEX_BLOCK, readHipIndexBlock<Luminance>, writeHipIndexBlock<Luminance>);
  Registration<Color>()
      .add(HIP_COLOR_FEATURE_BLOCK, readHipColorFeatureBlock, writeHipColorFeatureBlock)
      .add(HIP_INDEX_BLOCK, readHipIndexBlock<Color>, writeHipIndexBlock<Color>);
  Registration<DBrief>()
      .add(DBRIEF_AUXILIARY_BLOCK, readDBriefAuxiliaryBlock, writeDBriefAuxiliaryBlock)
      .add(DBRIEF_FEATURE_BLOCK, readDBriefFeatureBlock, writeDBriefFeatureBlock)
      .add(DBRIEF_INDEX_BLOCK, readDBriefIndexBlock, writeDBriefIndexBlock);
  Registration<BinSift>()
      .add(BINSIFT_FEATURE_BLOCK, readBinSiftFeatureBlock, writeBinSiftFeatureBlock)
      .add(BINSIFT_INDEX_BLOCK, readBinSiftIndexBlock, writeBinSiftIndexBlock);
}

void initializeWriterVersioningMap() {
  auto& map = storage<WriterVersioningMap>();
  map.clear();
  const auto add = [&](FormatVersion version, std::initializer_list<BlockSpec> ownBlocks) {
    std::vector<BlockSpec> blocks{{INFO_BLOCK}, {GEOMETRY_BLOCK}, {VIEWPOINT_BLOCK}, {END_BLOCK}};
    // Puts the policy's own blocks just before the end block. kLuminanceFormat becomes info,
    // geometry, viewpoint, HIP features, HIP index, end.
    blocks.insert(blocks.end() - 1, ownBlocks);
    insert(map, version, blocks);
  };
  const auto compressed = [](std::uint32_t id) { return BlockSpec{.id = id, .compress = true}; };

  add(kLuminanceFormat, {compressed(HIP_FEATURE_BLOCK), compressed(HIP_INDEX_BLOCK)});
  add(kColorFormat, {compressed(HIP_COLOR_FEATURE_BLOCK), compressed(HIP_INDEX_BLOCK)});
  add(kPlainLuminanceFormat, {{HIP_FEATURE_BLOCK}, {HIP_INDEX_BLOCK}});
  add(kPlainColorFormat, {{HIP_COLOR_FEATURE_BLOCK}, {HIP_INDEX_BLOCK}});
  // The auxiliary block is not critical: to a reader that does not know it, it counts as
  // BLOCK_READ_IGNORED and not as BLOCK_READ_UNKNOWN.
  add(kDBriefFormat, {{.id = DBRIEF_AUXILIARY_BLOCK, .critical = false},
                      compressed(DBRIEF_FEATURE_BLOCK),
                      compressed(DBRIEF_INDEX_BLOCK)});
  add(kBinSiftFormat, {{BINSIFT_FEATURE_BLOCK}, {BINSIFT_INDEX_BLOCK}});
}

void initializeDispatcherMapsOnce() {
  initializeReaderAndWriterDispatcherMaps();
  initializeWriterVersioningMap();
  // Comes last, so that a getter which sees true also sees full maps. If a step above throws, it
  // stays false.
  dispatcherMapsInitialized = true;
}

}  // namespace

void initializeDispatcherMaps() {
  static std::once_flag once;
  // Other threads wait here until the running call is done. If that call throws, `call_once` does
  // not count it, and the next call tries again.
  std::call_once(once, initializeDispatcherMapsOnce);
}

template <typename Policy>
const ReaderDispatcherMap<Policy>& getReaderDispatcherMap() {
  return filled<ReaderDispatcherMap<Policy>>("getReaderDispatcherMap", kPolicyName<Policy>);
}

template <typename Policy>
const WriterDispatcherMap<Policy>& getWriterDispatcherMap() {
  return filled<WriterDispatcherMap<Policy>>("getWriterDispatcherMap", kPolicyName<Policy>);
}

const WriterVersioningMap& getWriterVersioningMap() {
  return filled<WriterVersioningMap>("getWriterVersioningMap");
}

// The getters' bodies are visible only here, so a new policy needs its own reader and writer line
// in this list, or its callers fail to link.
template const ReaderDispatcherMap<Luminance>& getReaderDispatcherMap<Luminance>();
template const ReaderDispatcherMap<Color>& getReaderDispatcherMap<Color>();
template const ReaderDispatcherMap<DBrief>& getReaderDispatcherMap<DBrief>();
template const ReaderDispatcherMap<BinSift>& getReaderDispatcherMap<BinSift>();
template const WriterDispatcherMap<Luminance>& getWriterDispatcherMap<Luminance>();
template const WriterDispatcherMap<Color>& getWriterDispatcherMap<Color>();
template const WriterDispatcherMap<DBrief>& getWriterDispatcherMap<DBrief>();
template const WriterDispatcherMap<BinSift>& getWriterDispatcherMap<BinSift>();

}  // namespace zembrit::feature::io::impl
