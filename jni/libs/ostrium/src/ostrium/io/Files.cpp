/*
 * Collects byte sources into vectors and moves text files in and out as lists of lines. Streams
 * and FileReader share one chunk loop, which takes a callable that fills a chunk and returns its
 * byte count. The forms that return a vector run the appending forms on an empty one.
 */
#include "ostrium/io/Files.h"

#include <array>
#include <fstream>

namespace zembrit::io {
namespace {

constexpr int kChunkBytes = 65'536;

// Stops at the first empty read and not at "end of file", which a read error never reaches.
template <typename ReadChunk>
void appendChunks(std::vector<unsigned char>& out, ReadChunk readChunk) {
  std::array<unsigned char, kChunkBytes> chunk;
  // A short chunk does not end the loop: 70,000 bytes arrive as 65,536, then 4,464, then 0, which
  // stops it.
  while (const auto count = readChunk(chunk.data())) {
    out.insert(out.end(), chunk.begin(), chunk.begin() + count);
  }
}

}  // namespace

void readStreamInto(std::istream& in, std::vector<unsigned char>& out) {
  appendChunks(out, [&](unsigned char* chunk) {
    // A read cut short by the end puts the stream in a failed state, so the next one extracts
    // nothing and gcount gives the closing 0.
    return in.read(reinterpret_cast<char*>(chunk), kChunkBytes).gcount();
  });
}

std::vector<unsigned char> readWholeStream(std::ifstream& in) {
  std::vector<unsigned char> bytes;
  readWholeStream(in, bytes);
  return bytes;
}

void readWholeStream(std::ifstream& in, std::vector<unsigned char>& out) {
  if (in.is_open()) readStreamInto(in, out);
}

std::vector<unsigned char> readWholeFile(FileReader& reader) {
  std::vector<unsigned char> bytes;
  readWholeFile(reader, bytes);
  return bytes;
}

void readWholeFile(FileReader& reader, std::vector<unsigned char>& out) {
  appendChunks(out, [&](unsigned char* chunk) { return reader.read(chunk, kChunkBytes); });
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // A line that holds just "\r" is not empty and is kept.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace zembrit::io
