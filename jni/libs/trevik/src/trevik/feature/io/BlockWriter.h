#pragma once

#include "trevik/feature/io/Compression.h"
#include "trevik/feature/io/DispatcherMaps.h"
#include "trevik/feature/io/FormatVersion.h"
#include "trevik/feature/io/IOState.h"

namespace zembrit::feature::io {
namespace impl {

template <typename Sink, typename Policy>
IOStateEntry writeBlock(Sink& sink, const BlockSpec& entry,
                        const WriterDispatcherMap<Policy>& writers,
                        const TargetFingerprint<Policy>& fingerprint, int compressionLevel) {
  using enum TargetFingerprintIOState;
  Block block;
  block.id_ = entry.id;
  block.version_ = entry.version;
  block.critical_ = entry.critical;

  const auto writer = writers.find(block.key());
  if (writer == writers.end()) {
    return {
        BLOCK_WRITE_UNKNOWN, block.key(),
        entry.critical ? "Block writing failed (critical)" : "Block writing failed (non-critical)"};
  }
  VectorWriter payload{&block.payload()};
  const bool built = writer->second(payload, fingerprint);
  const bool written = block.write(sink, entry.compress, compressionLevel);
  if (built && written) return {BLOCK_WRITE_SUCCESS, block.key(), "Block successfully written"};
  return {BLOCK_WRITE_ERROR, block.key(), "Block interpretation failed"};
}

}  // namespace impl

/// Writes the block format to a std::ofstream, a MemoryPtrWriter or a VectorWriter. Every block is
/// tried, whatever became of the others; countIOStateProblems on `events` says how it went.
template <typename Sink, typename Policy>
void writeFingerprint(Sink& sink, const TargetFingerprint<Policy>& fingerprint,
                      std::int32_t formatVersion, IOEvents& events,
                      std::int32_t compressionLevel = zembrit::io::kDefaultCompression) {
  using enum TargetFingerprintIOState;
  events.clear();
  if (!zembrit::io::isUsable(sink)) {
    events.emplace_back(FILE_INVALID, impl::kNoBlock, "File invalid");
    return;
  }
  const auto& writers = impl::getWriterDispatcherMap<Policy>();
  const auto& versions = impl::getWriterVersioningMap();
  const auto blocks = versions.find(formatVersion);
  if (blocks == versions.end()) {
    events.emplace_back(VERSION_UNKNOWN, impl::kNoBlock, "Version unknown");
    return;
  }

  TargetFingerprint<Policy> stamped = fingerprint;
  stamped.kind = kFingerprintKind<Policy>;
  stamped.formatVersion = formatVersion;

  writeMagicNumber(sink);
  events.emplace_back(MAGICNUMBER_IO, impl::kNoBlock, "Magic number written");
  for (const impl::BlockSpec& entry : blocks->second) {
    events.push_back(impl::writeBlock(sink, entry, writers, stamped, compressionLevel));
  }
}

}  // namespace zembrit::feature::io
