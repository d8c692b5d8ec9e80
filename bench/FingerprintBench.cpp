/*
 * Times the parsing of a target file with 2,700 features, in the plain and in the compressed
 * format, and the bare zlib work as a peer for the latter. targetFile builds a fingerprint and
 * serializes it in memory, so no disk access is measured.
 */
#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

#include "trevik/feature/io/BlockWriter.h"
#include "trevik/feature/io/Loading.h"

namespace {

using namespace zembrit::feature;

// Like a target made from a picture, whose every feature is in every bucket.
io::Bytes targetFile(int version) {
  // Seeded by default, so both formats hold the same features and differ only in how they are
  // written.
  std::mt19937_64 random;
  LuminanceFingerprint fingerprint;
  fingerprint.features.resize(2700);
  for (LuminanceFeature& feature : fingerprint.features) {
    feature = {float(random() % 320), float(random() % 240), 0, int(random() % 9)};
    // Joining two random words sets each bit with a chance of 3 in 4, about 48 of 64.
    for (auto& mask : feature.binMasks) mask = random() | random();
  }
  for (auto& bucket : fingerprint.indexTable.buckets) {
    // Every bucket lists all the indexes from 0 to 2,699, which makes the index table a large part
    // of the file.
    bucket.resize(fingerprint.features.size());
    std::iota(bucket.begin(), bucket.end(), 0);
  }
  io::Bytes bytes;
  io::VectorWriter sink{&bytes};
  io::IOEvents events;
  // Done before writing. The loading benchmark gets its file from here too, so the maps are set up
  // before it parses.
  io::impl::initializeDispatcherMaps();
  io::writeFingerprint(sink, fingerprint, version, events);
  return bytes;
}

void load(benchmark::State& state, int version) {
  const io::Bytes file = targetFile(version);
  for (auto _ : state) {
    io::VectorReader reader(file);
    LuminanceFingerprint fingerprint;
    if (!io::parseFingerprint(reader, fingerprint)) state.SkipWithError("did not load");
  }
}
BENCHMARK_CAPTURE(load, , io::kPlainLuminanceFormat)->Name("load 2,700 features, plain/engine");
BENCHMARK_CAPTURE(load, , io::kLuminanceFormat)->Name("load 2,700 features, compressed/engine");

void inflateOnly(benchmark::State& state) {
  // plain is first the source and then the target of the loop, so it already has the final size
  // and the same bytes are written back.
  io::Bytes compressed, plain = targetFile(io::kPlainLuminanceFormat);
  zembrit::io::compressBlock(plain, compressed, zembrit::io::kDefaultCompression);
  for (auto _ : state) zembrit::io::uncompressBlock(compressed, plain);
}
BENCHMARK(inflateOnly)->Name("load 2,700 features, compressed/bare zlib");

}  // namespace
