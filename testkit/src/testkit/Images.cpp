#include "testkit/Images.h"

#include <stdexcept>

#include "ostrium/img/Convert.h"
#include "ostrium/img/io/JPEGDecoder.h"
#include "testkit/Files.h"

namespace testkit {

using namespace zembrit::img;

RgbImage loadRgbPhoto(const std::string& name) {
  zembrit::io::FileReader file(projectFile("assets/photos/" + name));
  io::JPEGDecoder decoder;
  const auto header = decoder.open(file);
  if (!header) throw std::runtime_error("cannot open the photo " + name);

  RgbaImage photo(header->width, header->height);
  bool failed = false;
  decoder.decode(photo.data, photo.stride, failed, io::convertRowRGBToRGBA8888);
  if (failed) throw std::runtime_error("cannot decode the photo " + name);
  return convertRGBAToRGB(photo);
}

GreyImage loadGreyPhoto(const std::string& name) {
  return convertRGBToGray(loadRgbPhoto(name));
}

}  // namespace testkit
