#pragma once

#include "trevik/feature/io/DispatcherMaps.h"
#include "trevik/feature/io/FormatVersion.h"
#include "trevik/feature/io/IOState.h"

// Reads the block format to the end of the data, whatever goes wrong on the way, and undoes
// nothing. The events say how it went. To load a target, use Loading.h, which judges the result.

namespace zembrit::feature::io {
namespace impl {

template <typename Policy>
IOStateEntry interpretBlock(Block& block, const ReaderDispatcherMap<Policy>& readers,
                            TargetFingerprint<Policy>& fingerprint) {
  using enum TargetFingerprintIOState;
  if (!block.isDamaged()) {
    const auto reader = readers.find(block.key());
    if (reader == readers.end()) {
      if (block.critical_ != 0) return {BLOCK_READ_UNKNOWN, block.key(), "Block reading failed"};
      return {BLOCK_READ_IGNORED, block.key(), "Unknown block read"};
    }
    VectorReader payload(block.payload());
    if (reader->second(payload, fingerprint)) {
      return {BLOCK_READ_SUCCESS, block.key(), "Block successfully read"};
    }
  }
  return {BLOCK_READ_ERROR, block.key(), "Block interpretation failed"};
}

template <typename Source, typename Policy>
IOEvents readBlocks(Source& source, const ReaderDispatcherMap<Policy>& readers,
                    TargetFingerprint<Policy>& fingerprint) {
  IOEvents events;
  while (!source.eof()) {
    Block block;
    if (!block.read(source)) {
      events.emplace_back(TargetFingerprintIOState::FILE_EOF, block.key(), "End of file");
      break;
    }
    events.push_back(interpretBlock(block, readers, fingerprint));
  }
  return events;
}

}  // namespace impl

/// From a MemoryPtrReader, a VectorReader or a std::ifstream. Replaces `events`. `formatVersionOut`
/// is written when the magic number is right.
template <typename Source, typename Policy>
void readFingerprint(Source& source, TargetFingerprint<Policy>& fingerprint, IOEvents& events,
                     std::int32_t* formatVersionOut = nullptr) {
  using enum TargetFingerprintIOState;
  events.clear();
  if (!zembrit::io::isUsable(source)) {
    events.emplace_back(FILE_INVALID, impl::kNoBlock, "File invalid");
    return;
  }
  fingerprint.formatVersion = kNoFormatVersion;
  const auto& readers = impl::getReaderDispatcherMap<Policy>();

  events.emplace_back(MAGICNUMBER_IO, impl::kNoBlock, "Magic number read");
  if (!readMagicNumber(source)) {
    events.emplace_back(MAGICNUMBER_INVALID, impl::kNoBlock, "Magic number invalid");
    return;
  }
  const IOEvents blockEvents = impl::readBlocks(source, readers, fingerprint);

  if (formatVersionOut) *formatVersionOut = fingerprint.formatVersion;
  if (fingerprint.formatVersion == kNoFormatVersion) {
    events.emplace_back(HEADER_INVALID, impl::kNoBlock, "Invalid header");
  } else if (!isKnownFormat(fingerprint.formatVersion)) {
    events.emplace_back(VERSION_UNKNOWN, impl::kNoBlock, "Version unknown");
  }
  events.insert(events.end(), blockEvents.begin(), blockEvents.end());
}

template <typename Policy>
void readFingerprintFile(std::ifstream& stream, TargetFingerprint<Policy>& fingerprint,
                         IOEvents& events, std::int32_t* formatVersionOut = nullptr) {
  readFingerprint(stream, fingerprint, events, formatVersionOut);
}

}  // namespace zembrit::feature::io
