#pragma once

#include <optional>

#include "trevik/feature/io/BlockKey.h"
#include "trevik/feature/io/ByteSinks.h"
#include "trevik/feature/io/ByteSources.h"

// The container of the block format: a magic number, then blocks up to the end of the data. See
// docs/formats.md.

namespace zembrit::feature::io {

using zembrit::io::Bytes;
using zembrit::io::MemoryPtrReader;
using zembrit::io::MemoryPtrWriter;
using zembrit::io::VectorReader;
using zembrit::io::VectorWriter;

/// Readers take every other value as RAW.
enum class BlockEncoding : std::uint8_t { RAW, ZLIB };

class Block {
 public:
  std::uint32_t id_ = impl::kNoBlock.id;
  std::int32_t version_ = impl::kNoBlock.version;
  std::uint8_t critical_ = 1;  ///< 0 lets a reader that does not know the block skip it.

  impl::BlockKey key() const { return {id_, version_}; }

  /// The plain bytes. A block has none until this is first called.
  Bytes& payload() { return payload_ ? *payload_ : payload_.emplace(); }

  /// Whether the payload that was read is cut short or does not inflate.
  bool isDamaged() const { return damaged_; }

  /// False when the data ends inside the header.
  bool read(MemoryPtrReader& source);
  bool read(std::ifstream& source);

  /// Whether all of the block arrived; a stream is flushed to find out. Without a payload, or when
  /// compression fails, nothing is written.
  bool write(MemoryPtrWriter& sink, bool compress, int zlibLevel) const;
  bool write(VectorWriter& sink, bool compress, int zlibLevel) const;
  bool write(std::ostream& sink, bool compress, int zlibLevel) const;

 private:
  template <typename Source>
  bool readFrom(Source& source);
  template <typename Sink>
  bool writeTo(Sink& sink, bool compress, int zlibLevel) const;

  std::optional<Bytes> payload_;
  bool damaged_ = false;
};

/// Takes up to four bytes, and returns whether they are the magic number.
bool readMagicNumber(MemoryPtrReader& source);
bool readMagicNumber(std::ifstream& source);

void writeMagicNumber(MemoryPtrWriter& sink);
void writeMagicNumber(VectorWriter& sink);
void writeMagicNumber(std::ostream& sink);

/// Sets `kind` to what the leading info block of a block file says, or else to -1. The source is
/// left wherever that took it.
void detectFingerprintFormat(MemoryPtrReader& source, std::int32_t& kind);
void detectFingerprintFormat(std::ifstream& source, std::int32_t& kind);

}  // namespace zembrit::feature::io
