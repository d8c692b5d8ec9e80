#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "trevik/feature/io/BlockKey.h"

// Reading and writing the block format report every step as an event; bad data never throws.

namespace zembrit::feature::io {

enum class TargetFingerprintIOState : std::int32_t {
  FILE_INVALID,
  MAGICNUMBER_INVALID,
  MAGICNUMBER_IO,
  HEADER_INVALID,  ///< No info block gave a format version.
  VERSION_UNKNOWN,
  FILE_EOF,  ///< Inside a block's header. A stream always ends with one.
  BLOCK_READ_SUCCESS,
  BLOCK_READ_IGNORED,  ///< Unknown and not critical.
  BLOCK_READ_UNKNOWN,  ///< Unknown and critical.
  BLOCK_READ_ERROR,
  BLOCK_WRITE_SUCCESS,
  BLOCK_WRITE_UNKNOWN,
  BLOCK_WRITE_ERROR,
};

struct IOStateEntry {
  IOStateEntry(TargetFingerprintIOState code, impl::BlockKey block, std::string message)
      : code(code), blockId(block.id), blockVersion(block.version), message(std::move(message)) {}

  impl::BlockKey key() const { return {blockId, blockVersion}; }

  TargetFingerprintIOState code;
  std::uint32_t blockId;
  std::int32_t blockVersion;
  std::string message;
};

using IOEvents = std::vector<IOStateEntry>;

/// The number of errors and the number of ignored blocks. For the info block and the end block,
/// anything but success is an error.
std::pair<int, int> countIOStateProblems(const IOEvents& events);

/// Empty for what is no state.
const char* ioStateName(TargetFingerprintIOState state);

}  // namespace zembrit::feature::io
