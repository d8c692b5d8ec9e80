#include <filesystem>
#include <iostream>

#include "Fuzzer.h"
#include "testkit/Files.h"

// Stands in for libFuzzer: runs every file of a folder once.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::cerr << entry.path().filename().string() << '\n';
    const std::vector<unsigned char> bytes = testkit::readBytes(entry.path());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++files;
  }
  return files > 0 ? 0 : 1;
}
