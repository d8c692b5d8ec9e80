/*
 * Sums up the events of a read or write and gives the states their printable names.
 */
#include "trevik/feature/io/IOState.h"

#include <array>

namespace zembrit::feature::io {
namespace {

using enum TargetFingerprintIOState;

// FILE_EOF stays out because a complete stream ends with one as well.
bool isError(TargetFingerprintIOState code) {
  return code == FILE_INVALID || code == MAGICNUMBER_INVALID || code == HEADER_INVALID ||
         code == VERSION_UNKNOWN || code == BLOCK_READ_UNKNOWN || code == BLOCK_READ_ERROR ||
         code == BLOCK_WRITE_UNKNOWN || code == BLOCK_WRITE_ERROR;
}

}  // namespace

std::pair<int, int> countIOStateProblems(const IOEvents& events) {
  int errors = 0;
  int ignored = 0;
  for (const IOStateEntry& event : events) {
    // The key includes the version, so an info block of another version is judged like an ordinary
    // block. An ignored end block counts as an error, not as ignored. Success for the info block,
    // BLOCK_READ_IGNORED for an ordinary block and BLOCK_READ_ERROR for the end block give {1, 1}.
    if (event.key() == impl::BlockKey{INFO_BLOCK} || event.key() == impl::BlockKey{END_BLOCK}) {
      errors += event.code != BLOCK_READ_SUCCESS && event.code != BLOCK_WRITE_SUCCESS;
    } else {
      errors += isError(event.code);
      ignored += event.code == BLOCK_READ_IGNORED;
    }
  }
  return {errors, ignored};
}

const char* ioStateName(TargetFingerprintIOState state) {
  // Must keep the order of the enum, whose values are the indexes.
  static constexpr std::array kNames{
      "TargetFingerprintIOState::FILE_INVALID",
      "TargetFingerprintIOState::MAGICNUMBER_INVALID",
      "TargetFingerprintIOState::MAGICNUMBER_IO",
      "TargetFingerprintIOState::HEADER_INVALID",
      "TargetFingerprintIOState::VERSION_UNKNOWN",
      "TargetFingerprintIOState::FILE_EOF",
      "TargetFingerprintIOState::BLOCK_READ_SUCCESS",
      "TargetFingerprintIOState::BLOCK_READ_IGNORED",
      "TargetFingerprintIOState::BLOCK_READ_UNKNOWN",
      "TargetFingerprintIOState::BLOCK_READ_ERROR",
      "TargetFingerprintIOState::BLOCK_WRITE_SUCCESS",
      "TargetFingerprintIOState::BLOCK_WRITE_UNKNOWN",
      "TargetFingerprintIOState::BLOCK_WRITE_ERROR",
  };
  // A negative value turns into a large one, so a single comparison covers both ends.
  const auto index = static_cast<std::uint32_t>(state);
  return index < kNames.size() ? kNames[index] : "";
}

}  // namespace zembrit::feature::io
