/*
 * Finds and reads files of the project and provides a scratch folder that lives as long as its
 * TempFolder. Both forms of write end in the text one, which opens the file in binary mode so that
 * the bytes arrive unchanged.
 */
#include "testkit/Files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testkit {

std::string projectFile(std::string_view relativePath) {
  return std::filesystem::path(QUELM_ROOT) / relativePath;
}

std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(file), {}};
}

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "quelm-XXXXXX";
  // mkdtemp replaces the X's in place, so afterwards the pattern holds the name of the folder
  // made.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  folder_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With an error code a failed removal cannot throw out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::write(std::string_view name, std::string_view text) const {
  std::ofstream(path(name), std::ios::binary) << text;
  return path(name);
}

std::string TempFolder::write(std::string_view name,
                              const std::vector<unsigned char>& bytes) const {
  return write(name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace testkit
