#pragma once

#include <functional>
#include <map>

#include "trevik/feature/TargetFingerprint.h"
#include "trevik/feature/io/Block.h"

// Which function reads or writes which block, and which blocks a format version has.

namespace zembrit::feature::io::impl {

template <typename Policy>
using ReaderDispatcherMap =
    std::map<BlockKey, std::function<bool(VectorReader&, TargetFingerprint<Policy>&)>>;

template <typename Policy>
using WriterDispatcherMap =
    std::map<BlockKey, std::function<bool(VectorWriter&, const TargetFingerprint<Policy>&)>>;

struct BlockSpec {
  std::uint32_t id;
  std::int32_t version = 0;
  bool compress = false;
  bool critical = true;
};

/// The blocks of each format version, in the order in which they are written.
using WriterVersioningMap = std::map<int, std::vector<BlockSpec>>;

/// Fills the maps on its first call. Safe on any thread.
void initializeDispatcherMaps();

// These throw until the maps are filled.
template <typename Policy>
const ReaderDispatcherMap<Policy>& getReaderDispatcherMap();
template <typename Policy>
const WriterDispatcherMap<Policy>& getWriterDispatcherMap();
const WriterVersioningMap& getWriterVersioningMap();

}  // namespace zembrit::feature::io::impl
