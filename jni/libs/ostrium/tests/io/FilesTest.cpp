#include <gmock/gmock.h>

#include <cstdint>
#include <fstream>

#include "ostrium/io/Files.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "testkit/Files.h"

namespace zembrit::io {
namespace {

using Bytes = std::vector<unsigned char>;
using testing::ElementsAre;

Bytes pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i % 251);
  return bytes;
}

TEST(Files, ReadsFromThePositionToTheEndAndAppends) {
  const testkit::TempFolder folder;
  for (const std::size_t size : {2, 65'538, 200'000}) {
    const Bytes content = pattern(size);
    const std::string path = folder.write("file", content);

    std::ifstream stream(path);
    stream.ignore(2);
    Bytes fromStream{0, 1};
    readWholeStream(stream, fromStream);
    EXPECT_EQ(fromStream, content);

    FileReader reader(path);
    EXPECT_EQ(readWholeFile(reader), content);
  }
}

TEST(Files, AFolderAndAMissingFileReadAsEmpty) {
  const testkit::TempFolder folder;
  for (const std::string& path : {folder.path(), folder.path("missing")}) {
    std::ifstream stream(path);
    FileReader reader(path);
    EXPECT_EQ(reader.bytesLeft(), 0);
    EXPECT_EQ(readWholeStream(stream), Bytes());
    EXPECT_EQ(readWholeFile(reader), Bytes());
    EXPECT_THAT(readLines(path), ElementsAre());
  }
}

TEST(Files, LinesAreWrittenWithAndReadWithoutTheirEnds) {
  const testkit::TempFolder folder;
  const std::string path = folder.write("lines", "a\r\n\nb");
  EXPECT_THAT(readLines(path), ElementsAre("a\r", "b"));
  writeLines(path, {"x", "y"});
  EXPECT_THAT(testkit::readBytes(path), ElementsAre('x', '\n', 'y', '\n'));
}

template <typename Reader>
void expectToRead(Reader& reader, const Bytes& content) {
  const int size = static_cast<int>(content.size());
  Bytes bytes(content.size() + 9);
  EXPECT_EQ(reader.read(bytes.data(), size - 3), size - 3);
  EXPECT_EQ(reader.bytesLeft(), 3);
  std::uint32_t value = 7;
  EXPECT_FALSE(reader.read(value));
  EXPECT_EQ(value, 7u);

  reader.rewind();
  EXPECT_TRUE(reader.read(value));
  EXPECT_EQ(value, 0x03020100u);
  reader.rewind();
  EXPECT_EQ(reader.read(bytes.data(), -1), 0);
  bytes.resize(reader.read(bytes.data(), size + 9));
  EXPECT_EQ(bytes, content);
  EXPECT_TRUE(reader.eof());
}

TEST(ByteSources, AFileAndMemoryReadAlike) {
  const testkit::TempFolder folder;
  const Bytes content = pattern(2'500'000);
  FileReader file(folder.write("file", content));
  expectToRead(file, content);
  MemoryPtrReader memory(content.data(), static_cast<int>(content.size()));
  expectToRead(memory, content);
}

}  // namespace
}  // namespace zembrit::io
