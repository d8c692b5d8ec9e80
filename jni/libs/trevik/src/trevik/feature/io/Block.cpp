#include "trevik/feature/io/Block.h"

#include <array>
#include <utility>

#include "trevik/feature/io/Compression.h"

namespace zembrit::feature::io {
namespace {

using zembrit::io::StreamReader;
using zembrit::io::StreamWriter;

constexpr std::array kMagicNumber{'T', 'F', 'P', 'F'};
constexpr int kReservedBytes = 32;

template <typename Source>
bool startsWithMagicNumber(Source&& source) {
  std::array<char, kMagicNumber.size()> bytes{};
  source.read(bytes.data(), bytes.size());
  return bytes == kMagicNumber;
}

template <typename Source>
std::int32_t declaredKind(Source& source) {
  std::int32_t kind = -1;
  Block block;
  if (readMagicNumber(source) && block.read(source) && !block.isDamaged() &&
      block.key() == impl::BlockKey{INFO_BLOCK}) {
    VectorReader(block.payload()).read(kind);
  }
  return kind;
}

}  // namespace

template <typename Source>
bool Block::readFrom(Source& source) {
  impl::BlockKey stored = impl::kNoBlock;
  std::array<std::uint8_t, kReservedBytes> reserved{};
  BlockEncoding encoding = BlockEncoding::RAW;
  std::uint64_t length = 0;
  const bool hasHeader = readAll(source, stored, critical_, reserved, encoding, length);
  id_ = stored.id;
  version_ = stored.version;
  if (!hasHeader) return false;

  damaged_ = !readBytes(source, static_cast<std::uint32_t>(length), payload());
  if (encoding == BlockEncoding::ZLIB && !damaged_) {
    const Bytes compressed = std::exchange(payload(), {});
    damaged_ = !zembrit::io::uncompressBlock(compressed, payload());
  }
  return true;
}

bool Block::read(MemoryPtrReader& source) {
  return readFrom(source);
}

bool Block::read(std::ifstream& source) {
  StreamReader reader{source};
  return readFrom(reader);
}

template <typename Sink>
bool Block::writeTo(Sink& sink, bool compress, int zlibLevel) const {
  if (!payload_) return false;
  Bytes compressed;
  if (compress && !zembrit::io::compressBlock(*payload_, compressed, zlibLevel)) return false;
  const Bytes& stored = compress ? compressed : *payload_;

  constexpr std::array<std::uint8_t, kReservedBytes> kReserved{};
  bool whole = writeAll(sink, key(), critical_);
  whole &= sink.write(kReserved.data(), kReserved.size());
  whole &= writeAll(sink, compress ? BlockEncoding::ZLIB : BlockEncoding::RAW,
                    std::uint64_t{stored.size()});
  whole &= sink.write(stored.data(), stored.size());
  return whole;
}

bool Block::write(MemoryPtrWriter& sink, bool compress, int zlibLevel) const {
  return writeTo(sink, compress, zlibLevel);
}

bool Block::write(VectorWriter& sink, bool compress, int zlibLevel) const {
  return writeTo(sink, compress, zlibLevel);
}

bool Block::write(std::ostream& sink, bool compress, int zlibLevel) const {
  StreamWriter writer{sink};
  return writeTo(writer, compress, zlibLevel) && sink.flush();
}

bool readMagicNumber(MemoryPtrReader& source) {
  return startsWithMagicNumber(source);
}

bool readMagicNumber(std::ifstream& source) {
  return startsWithMagicNumber(StreamReader{source});
}

void writeMagicNumber(MemoryPtrWriter& sink) {
  sink.write(kMagicNumber.data(), kMagicNumber.size());
}

void writeMagicNumber(VectorWriter& sink) {
  sink.write(kMagicNumber);
}

void writeMagicNumber(std::ostream& sink) {
  StreamWriter{sink}.write(kMagicNumber);
}

void detectFingerprintFormat(MemoryPtrReader& source, std::int32_t& kind) {
  kind = declaredKind(source);
}

void detectFingerprintFormat(std::ifstream& source, std::int32_t& kind) {
  kind = declaredKind(source);
}

}  // namespace zembrit::feature::io
