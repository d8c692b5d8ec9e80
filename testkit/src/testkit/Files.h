#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

/// The full path of a file of the project, such as "assets/photos/coffee.jpg".
std::string projectFile(std::string_view relativePath);

/// The content of a file. Throws when it cannot be opened.
std::vector<unsigned char> readBytes(const std::string& path);

/// A new empty folder that disappears with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The path that a file of this name has in the folder; without a name, the folder itself.
  std::string path(std::string_view name = "") const { return folder_ / name; }

  /// Writes a file and returns its path.
  std::string write(std::string_view name, std::string_view text) const;
  std::string write(std::string_view name, const std::vector<unsigned char>& bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace testkit
