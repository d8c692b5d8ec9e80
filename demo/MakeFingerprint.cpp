// Turns a picture into the target file that the engine loads in order to recognise its print.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "ostrium/img/Convert.h"
#include "ostrium/img/io/PictureFile.h"
#include "trevik/feature/io/BlockWriter.h"
#include "trevik/tracking/Configuration.h"
#include "trevik/tracking/TargetFeatureExtraction.h"

namespace {

using namespace zembrit;
using feature::LuminanceFingerprint;

constexpr char kUsage[] =
    "usage: make-fingerprint PICTURE WIDTH_MM OUT\n"
    "  PICTURE   a JPEG or PNG file\n"
    "  WIDTH_MM  how wide it is printed, in millimetres\n"
    "  OUT       the target file to write\n";

// Takes the text only if all of it is a number: strtof stops at the first character that it cannot
// use, so "12cm" leaves `end` at the "c". isnormal turns away zero, NaN and infinity, and with
// them an empty text, which reads as 0, and a number too large for a float.
float parseWidth(const std::string& text) {
  char* end = nullptr;
  const float width = std::strtof(text.c_str(), &end);
  if (*end != '\0' || !std::isnormal(width) || width < 0) {
    throw std::runtime_error("the width must be a positive number of millimetres, not '" + text +
                             "'");
  }
  return width;
}

LuminanceFingerprint describePicture(const std::string& path, float width) {
  const auto picture = img::io::readPictureFile(path);
  if (!picture) throw std::runtime_error("cannot read " + path + " as a JPEG or PNG picture");
  // Keeps the proportions of the picture: 4000 by 3000 pixels at a width of 200 mm give a height
  // of 150 mm. It uses the size before shrinking, and the casts prevent an integer division.
  const float height =
      width * (static_cast<float>(picture->height) / static_cast<float>(picture->width));
  return tracking::fingerprintOfPicture(
      tracking::shrinkForFingerprint(img::convertRGBToGray(*picture)), width, height);
}

/// The levels mostly repeat one another's corners, so the richest limits the inliers of a frame.
void requireEnoughFeatures(const LuminanceFingerprint& fingerprint) {
  std::map<int, int> countByLevel;
  int richest = 0;
  for (const auto& feature : fingerprint.features) {
    // Counts the feature and keeps the highest count so far in one step. Levels 0, 0, 1 give the
    // counts 1, 2, 1 and a richest of 2. Without features it stays 0.
    richest = std::max(richest, ++countByLevel[feature.level]);
  }
  const int needed = tracking::configurationPresetA1().minDetectionInliers;
  if (richest < needed) {
    throw std::runtime_error(
        "the picture has too few features to be detected: " + std::to_string(richest) +
        " at its best scale, where " + std::to_string(needed) + " are needed");
  }
}

void writeTargetFile(const LuminanceFingerprint& fingerprint, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot create " + path);

  feature::io::impl::initializeDispatcherMaps();
  feature::io::IOEvents events;
  feature::io::writeFingerprint(file, fingerprint, feature::io::kLuminanceFormat, events);
  // Closing writes out what is still buffered, so a full disk may show only here. The check of the
  // stream has to come after it.
  file.close();
  if (file && feature::io::countIOStateProblems(events).first == 0) return;

  // Leaves no half-written target behind. Something other than a regular file, such as a device
  // given as OUT, is not removed.
  if (std::filesystem::is_regular_file(path)) std::filesystem::remove(path);
  throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Exits with 2 for a wrong number of arguments and with 1 for a failure later on. The output is
// opened last, so a bad width or an unsuitable picture leaves an existing file at OUT untouched.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    const LuminanceFingerprint fingerprint = describePicture(argv[1], parseWidth(argv[2]));
    requireEnoughFeatures(fingerprint);
    writeTargetFile(fingerprint, argv[3]);
    std::cout << fingerprint.features.size() << " features\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make-fingerprint: " << error.what() << '\n';
    return 1;
  }
}
