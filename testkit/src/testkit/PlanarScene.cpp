/*
 * Draws flat prints as a pinhole camera sees them, so that the exact pose behind a frame is known.
 * poseOf turns a View into a pose, and pictureToFrame turns the pose into a 3 x 3 mapping between
 * pixels. outlineOf applies that mapping to the picture's corners, while draw inverts it to look
 * up the picture for each frame pixel. Since draw keeps what the frame shows beside the print,
 * several prints can be drawn in turn, later ones on top.
 */
#include "testkit/PlanarScene.h"

#include <Eigen/Geometry>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "testkit/Images.h"
#include "trevik/feature/io/BlockWriter.h"
#include "trevik/tracking/TargetFeatureExtraction.h"

namespace testkit {
namespace {

using namespace zembrit;
using img::GreyImage;

constexpr float kMillimetresPerMetre = 1000;
constexpr unsigned char kBackground = 128;

/// From the picture's pixels to the frame's, homogeneous. The third coordinate is the distance.
Eigen::Matrix3d pictureToFrame(const PinholeCamera& camera, const Print& print,
                               const Eigen::Matrix4f& pose) {
  const double w = print.width, h = print.height, f = camera.focalLength();
  const double cx = camera.width >> 1, cy = camera.height >> 1;
  // Centres the sheet on the origin with y up: pixel (0, 0) lands at (-w / 2, h / 2, 0).
  const Eigen::Matrix<double, 4, 3> ontoSheet{{w / print.picture.width, 0, -w / 2},
                                              {0, -h / print.picture.height, h / 2},
                                              {0, 0, 0},
                                              {0, 0, 1}};
  // The camera looks along -z and frame rows run downwards, hence the signs: the point (0, 0, -2)
  // gives (2 cx, 2 cy, 2), which is the centre at distance 2.
  const Eigen::Matrix<double, 3, 4> lens{{f, 0, -cx, 0}, {0, -f, -cy, 0}, {0, 0, -1, 0}};
  return lens * pose.cast<double>() * ontoSheet;
}

std::optional<double> sample(const GreyImage& picture, double x, double y, double w) {
  // After the inverse mapping w is one over the distance, so only points in front of the camera
  // pass. The negated test also turns NaN away.
  if (!(w > 0)) return std::nullopt;
  x /= w;
  y /= w;
  // Stops short of the last column and row because the blend reads the next ones: at a width of
  // 100, x stays below 99 and columns 98 and 99 are the last pair read.
  if (!(x >= 0 && y >= 0 && x < picture.width - 1 && y < picture.height - 1)) return std::nullopt;
  const int column = static_cast<int>(x), row = static_cast<int>(y);
  const auto along = [&](const unsigned char* p) { return p[0] + (p[1] - p[0]) * (x - column); };
  const double upper = along(&picture(column, row));
  return upper + (along(&picture(column, row + 1)) - upper) * (y - row);
}

}  // namespace

std::vector<unsigned char> Print::targetFile() const {
  const auto fingerprint =
      tracking::fingerprintOfPicture(tracking::shrinkForFingerprint(picture),
                                     width * kMillimetresPerMetre, height * kMillimetresPerMetre);
  std::vector<unsigned char> bytes;
  zembrit::io::VectorWriter writer{&bytes};
  feature::io::IOEvents events;
  feature::io::impl::initializeDispatcherMaps();
  feature::io::writeFingerprint(writer, fingerprint, feature::io::kLuminanceFormat, events);
  return bytes;
}

Print printOf(const std::string& photo, float width) {
  GreyImage picture = loadGreyPhoto(photo);
  // Has to be worked out before the picture is moved into the result.
  const float height =
      width * static_cast<float>(picture.height) / static_cast<float>(picture.width);
  return {std::move(picture), width, height};
}

Print collagePrint(unsigned seed) {
  constexpr int kTile = 40, kColumns = 8, kRows = 6;
  static const GreyImage photos[] = {loadGreyPhoto("ihc.jpg"), loadGreyPhoto("camera.jpg")};
  // The standard fixes this generator's sequence, and plain remainders avoid the library's own
  // distributions, so a seed gives the same draws everywhere.
  std::mt19937 random(seed);
  GreyImage picture(kColumns * kTile, kRows * kTile);
  for (int tile = 0; tile < kColumns * kRows; ++tile) {
    const GreyImage& photo = photos[random() % 2];
    // Every second photo pixel is taken, so a tile spans 80 of them each way, and the photo must
    // be larger than that.
    const int left = static_cast<int>(random() % (photo.width - 2 * kTile));
    const int top = static_cast<int>(random() % (photo.height - 2 * kTile));
    const bool turned = random() % 2;
    for (int i = 0; i < kTile * kTile; ++i) {
      const int x = i % kTile, y = i / kTile;
      // Tile 10 is in column 2 of row 1 and starts at (80, 40). A turned tile swaps the photo's x
      // and y.
      picture(tile % kColumns * kTile + x, tile / kColumns * kTile + y) =
          turned ? photo(left + 2 * y, top + 2 * x) : photo(left + 2 * x, top + 2 * y);
    }
  }
  return {std::move(picture), 0.2F, 0.15F};
}

float PinholeCamera::focalLength() const {
  // The field of view is in radians across the diagonal: 640 x 480 has half a diagonal of 400, so
  // an angle of pi / 2 gives 400 pixels.
  return static_cast<float>(std::hypot(width, height) / 2 / std::tan(fieldOfView / 2));
}

Eigen::Matrix4f PinholeCamera::poseOf(const Print& print, const View& view) const {
  const auto turn = [](float degrees, int axis) {
    return Eigen::AngleAxisf(degrees * std::numbers::pi_v<float> / 180,
                             Eigen::Vector3f::Unit(axis));
  };
  // The distance at which the unturned print takes up `fill` of the frame's height: focal length
  // 400, print height 0.15, fill 0.5 and 480 rows give 60 / 240 = 0.25.
  const float distance = focalLength() * print.height / (view.fill * static_cast<float>(height));
  // Scaled by the distance, a shift moves the centre by the same number of pixels at any fill: 0.1
  // at focal length 400 is 40.
  const Eigen::Translation3f place(distance * Eigen::Vector3f(view.shiftX, view.shiftY, -1));
  // The rightmost acts first: roll within the sheet's plane, then pan, then tilt, and the move
  // away from the camera last.
  return (place * turn(view.tilt, 0) * turn(view.pan, 1) * turn(view.roll, 2)).matrix();
}

Outline PinholeCamera::outlineOf(const Print& print, const Eigen::Matrix4f& pose) const {
  const double w = print.picture.width, h = print.picture.height;
  const Eigen::Matrix<double, 3, 4> corners{{0, w, 0, w}, {0, 0, h, h}, {1, 1, 1, 1}};
  return (pictureToFrame(*this, print, pose) * corners).colwise().hnormalized().cast<float>();
}

float PinholeCamera::outlineError(const Print& print, const Eigen::Matrix4f& a,
                                  const Eigen::Matrix4f& b) const {
  // The largest distance between matching corners, in pixels. NaN is passed on, so a broken pose
  // cannot pass for a small error.
  return (outlineOf(print, a) - outlineOf(print, b))
      .colwise()
      .norm()
      .maxCoeff<Eigen::PropagateNaN>();
}

GreyImage PinholeCamera::blankFrame() const {
  return filledImage(width, height, kBackground);
}

void PinholeCamera::draw(const Print& print, const Eigen::Matrix4f& pose, GreyImage& frame) const {
  const Eigen::Matrix3d inverse = pictureToFrame(*this, print, pose).inverse();
  // Eigen stores columns one after the other, so m[0], m[3] and m[6] form the first row.
  const double* m = inverse.data();
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      double sum = 0;
      // Averages four points a quarter pixel off the centre. Points that miss the print count as
      // the frame's old pixel, which softens the edges: three at 200 and one at 128 give 182.
      for (int i = 0; i < 4; ++i) {
        const double u = x + (i & 1 ? 0.25 : -0.25), v = y + (i & 2 ? 0.25 : -0.25);
        sum += sample(print.picture, m[0] * u + m[3] * v + m[6], m[1] * u + m[4] * v + m[7],
                      m[2] * u + m[5] * v + m[8])
                   .value_or(frame(x, y));
      }
      frame(x, y) = static_cast<unsigned char>(sum / 4 + 0.5);
    }
  }
}

GreyImage PinholeCamera::film(const Print& print, const View& view) const {
  GreyImage frame = blankFrame();
  draw(print, poseOf(print, view), frame);
  return frame;
}

}  // namespace testkit
