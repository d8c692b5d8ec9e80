#include "ostrium/img/io/JPEGFile.h"

#include <cstdio>

#include "ostrium/img/io/JPEGEncoder.h"

namespace zembrit::img::io {

bool writeJPEGFile(const GreyImage& image, const std::string& path, int quality) {
  // A NUL would end the path early, at the name of another file.
  if (image.empty() || path.find('\0') != std::string::npos) return false;
  JPEGEncoder encoder;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;

  bool failed = false;
  encoder.setDestination(file);
  encoder.write(image.data, image.width, image.height, image.stride, 1, quality, failed);
  if (!failed) encoder.appendOutput(file);
  return std::fclose(file) == 0 && !failed;
}

}  // namespace zembrit::img::io
