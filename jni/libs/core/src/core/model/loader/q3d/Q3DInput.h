#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ostrium/util/CheckedSize.h"

// Reading that fails at the end of the data, and allocates only for bytes that are there.

namespace core::model::loader::q3d {

static_assert(std::endian::native == std::endian::little, "values are copied as they are stored");

/// Integers and numbers alike are one of these.
using Word = std::int32_t;

[[noreturn]] inline void failAsIllegal(const std::string& operation, const std::string& what) {
  throw std::runtime_error(operation + "(): illegal value for " + what);
}

[[noreturn]] inline void failAsCutShort() {
  throw std::runtime_error("Q3DLoader: the data ends too early");
}

template <typename Reader>
void requireRecords(const Reader& reader, std::size_t count, std::size_t bytesEach) {
  const auto bytes = zembrit::util::checkedSize(count, bytesEach);
  if (!bytes || std::cmp_greater(*bytes, reader.bytesLeft())) failAsCutShort();
}

template <typename T, typename Reader>
T readValue(Reader& reader) {
  T value{};
  if (!reader.read(value)) failAsCutShort();
  return value;
}

/// `count` records of `valuesEach` values.
template <typename T, typename Reader>
std::vector<T> readRecords(Reader& reader, std::size_t count, std::size_t valuesEach = 1) {
  if (count == 0) return {};
  requireRecords(reader, count, valuesEach * sizeof(T));
  std::vector<T> values(count * valuesEach);
  const auto bytes = static_cast<int>(values.size() * sizeof(T));
  if (reader.read(values.data(), bytes) != bytes) failAsCutShort();
  return values;
}

}  // namespace core::model::loader::q3d
