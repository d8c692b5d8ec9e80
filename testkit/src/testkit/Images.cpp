/*
 * Loads photos from the project's assets/photos folder, in colour or grey; the grey loader
 * converts what the colour one returns, so both fail with the same exception.
 */
#include "testkit/Images.h"

#include <stdexcept>

#include "ostrium/img/Convert.h"
#include "ostrium/img/io/PictureFile.h"
#include "testkit/Files.h"

namespace testkit {

using namespace zembrit::img;

RgbImage loadRgbPhoto(const std::string& name) {
  auto photo = io::readPictureFile(projectFile("assets/photos/" + name));
  if (!photo) throw std::runtime_error("cannot read the photo " + name);
  return std::move(*photo);
}

GreyImage loadGreyPhoto(const std::string& name) {
  return convertRGBToGray(loadRgbPhoto(name));
}

}  // namespace testkit
