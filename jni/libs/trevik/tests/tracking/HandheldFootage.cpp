/*
 * Renders grey frames of a flat scene by casting rays from a moving camera onto a table, and gives
 * the pose of the picture that lies there. A frame number becomes a distance, a tilt and a turn in
 * viewpointAt, and both film and poseAt start from these, so a change to the geometry of one must
 * be made in the other. For each sample, lumaSeen carries a screen ray to a point on the table and
 * lumaAt looks up what lies at it. Nothing changes after construction, so frames can be asked for
 * in any order and repeat exactly.
 */
#include "tracking/HandheldFootage.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <random>

#include "testkit/Files.h"

namespace zembrit::tracking {
namespace {

// On the table, in metres: x to the right and y away from the viewer, from the point that the
// camera looks at.
constexpr float kPictureSide = 0.19F;
constexpr double kPictureY = 0.055;
constexpr double kCodeSide = 0.07;
constexpr double kCodeY = -0.098;
constexpr int kQuietModules = 3;
constexpr double kPlankWidth = 0.06;
constexpr int kScreenLonger = 640, kScreenShorter = 480;
constexpr int kNoiseLevels = 4;

constexpr int kPicturePixels = 400;

/// Averages the areas that each pixel of the smaller picture covers, as a photo is scaled down for
/// printing.
img::GreyImage shrunk(const img::GreyImage& photo, int width, int height) {
  img::GreyImage result(width, height);
  const double sx = static_cast<double>(photo.width) / width;
  const double sy = static_cast<double>(photo.height) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      for (int v = static_cast<int>(y * sy); v < std::ceil((y + 1) * sy); ++v) {
        // Rows and columns at the edge count by the part that is covered. Shrinking 3 pixels to 2
        // gives sx = 1.5: pixel 0 takes source pixel 0 whole and half of 1, pixel 1 takes the
        // other half and all of 2. The weights add up to sx * sy, the divisor below.
        const double rows = std::min(v + 1.0, (y + 1) * sy) - std::max<double>(v, y * sy);
        for (int u = static_cast<int>(x * sx); u < std::ceil((x + 1) * sx); ++u) {
          const double columns = std::min(u + 1.0, (x + 1) * sx) - std::max<double>(u, x * sx);
          sum += photo(u, v) * rows * columns;
        }
      }
      result(x, y) = static_cast<unsigned char>(std::lround(sum / (sx * sy)));
    }
  }
  return result;
}

double luma(int red, int green, int blue) {
  return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}

}  // namespace

HandheldFootage::HandheldFootage(bool portrait)
    : portrait_(portrait), print_(testkit::printOf("astronaut.jpg", kPictureSide)) {
  const img::GreyImage& photo = print_.picture;
  const int longer = std::max(photo.width, photo.height);
  // The longer side becomes 400 pixels and the other follows: 600 x 300 gives 400 x 200. The lower
  // bound of 1 keeps a very narrow photo from losing a side altogether.
  picture_ = shrunk(photo, std::max(1, photo.width * kPicturePixels / longer),
                    std::max(1, photo.height * kPicturePixels / longer));
  std::ifstream rows(testkit::projectFile("assets/qr/address.txt"));
  for (std::string row; std::getline(rows, row);) codeRows_.push_back(row);
}

HandheldFootage::Viewpoint HandheldFootage::viewpointAt(int frame) {
  const double phase = 2 * std::numbers::pi * frame / kFrames;
  // Each wave runs a whole number of times per loop, so frame 120 would equal frame 0 and the
  // footage closes without a jump. The tilt goes from 0.2 radians at frame 0 to about 0.7 at frame
  // 60.
  const double tilt = 0.45 - 0.25 * std::cos(phase) + 0.004 * std::sin(17 * phase);
  const double turn = 0.45 * std::sin(phase) + 0.004 * std::sin(23 * phase);
  return {0.35 + 0.015 * std::sin(2 * phase), std::sin(tilt), std::cos(tilt), std::sin(turn),
          std::cos(turn)};
}

img::GreyImage HandheldFootage::film(int frame) const {
  const Viewpoint view = viewpointAt(frame);
  const int width = portrait_ ? kScreenShorter : kScreenLonger;
  const int height = portrait_ ? kScreenLonger : kScreenShorter;
  const double focalLength = camera_.focalLength();
  // Seeded by the frame number, the noise differs between frames but not between runs.
  std::mt19937 noise(static_cast<unsigned>(frame));
  img::GreyImage shot(kScreenLonger, kScreenShorter);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      for (int sample = 0; sample < 4; ++sample) {
        // The four samples sit at 0.25 and 0.75 of the pixel's width and height. The division
        // sample / 2 below must stay an integer one: 0 and 1 take the upper row, 2 and 3 the
        // lower.
        const double right = x + 0.25 + sample % 2 * 0.5 - width / 2.0;
        const double up = height / 2.0 - (y + 0.25 + sample / 2 * 0.5);
        sum += lumaSeen(view, right / focalLength, up / focalLength);
      }
      const double value = std::min(255.0, sum / 4 + static_cast<double>(noise() % kNoiseLevels));
      // A camera in portrait delivers the screen's columns as its rows, right column first.
      auto& pixel = portrait_ ? shot(y, width - 1 - x) : shot(x, y);
      pixel = static_cast<unsigned char>(std::lround(value));
    }
  }
  return shot;
}

Eigen::Matrix4f HandheldFootage::poseAt(int frame) const {
  const Viewpoint v = viewpointAt(frame);
  // Picture x and y on the table, turned with it, then seen from a camera that leans back.
  const Eigen::Vector3d alongX(v.cosTurn, -v.sinTurn * v.cosTilt, v.sinTurn * v.sinTilt);
  const Eigen::Vector3d alongY(v.sinTurn, v.cosTurn * v.cosTilt, -v.cosTurn * v.sinTilt);
  Eigen::Matrix4d pose = Eigen::Matrix4d::Identity();
  pose.block<3, 1>(0, 0) = alongX;
  pose.block<3, 1>(0, 1) = alongY;
  pose.block<3, 1>(0, 2) = alongX.cross(alongY);
  // The point looked at is straight ahead, at -distance along z; the picture's centre lies
  // kPictureY up the table from it.
  pose.block<3, 1>(0, 3) = kPictureY * alongY - Eigen::Vector3d(0, 0, v.distance);
  if (portrait_) {
    // The frame's right is the screen's down, and its up the screen's right.
    Eigen::Matrix4d turn = Eigen::Matrix4d::Identity();
    turn.topLeftCorner<2, 2>() << 0, -1, 1, 0;
    pose = turn * pose;
  }
  return pose.cast<float>();
}

double HandheldFootage::lumaSeen(const Viewpoint& view, double right, double up) const {
  // Where the ray meets the leaning table. At tilt 0 the depth is the distance for every ray; with
  // a tilt, rays that point up land farther away. The divisor is positive only for rays below the
  // horizon.
  const double depth = view.distance * view.cosTilt / (view.cosTilt - up * view.sinTilt);
  const double x = depth * right;
  const double y = depth * (up * view.cosTilt + view.sinTilt) - view.distance * view.sinTilt;
  return lumaAt(x * view.cosTurn - y * view.sinTurn, x * view.sinTurn + y * view.cosTurn);
}

double HandheldFootage::lumaAt(double x, double y) const {
  const img::GreyImage& picture = picture_;
  const double u = picture.width / 2.0 + x / print_.width * picture.width;
  const double v = picture.height / 2.0 - (y - kPictureY) / print_.height * picture.height;
  if (u >= 0 && v >= 0 && u < picture.width && v < picture.height) {
    return picture(static_cast<int>(u), static_cast<int>(v));
  }
  const auto modules = static_cast<int>(codeRows_.size());
  // Rounding down matters left of the code: a plain cast would turn -0.5 into module 0 and widen
  // the first column into the quiet zone.
  const auto column = static_cast<int>(std::floor(modules * (0.5 + x / kCodeSide)));
  const auto row = static_cast<int>(std::floor(modules * (0.5 - (y - kCodeY) / kCodeSide)));
  const auto within = [&](int i, int margin) { return i >= -margin && i < modules + margin; };
  if (within(column, kQuietModules) && within(row, kQuietModules)) {
    // The margin of 0 is checked before the rows are indexed, because quiet modules have indices
    // such as -3. Each row must be at least as long as there are rows.
    const bool dark = within(column, 0) && within(row, 0) && codeRows_[row][column] == '#';
    return dark ? luma(0x20, 0x20, 0x20) : luma(0xF0, 0xF0, 0xF0);
  }
  // The second remainder keeps negative positions in 0 to 2: x = -0.01 is plank -1, which becomes
  // 2.
  const int plank = (static_cast<int>(std::floor(x / kPlankWidth)) % 3 + 3) % 3;
  return luma(0x8C + 8 * plank, 0x6A + 6 * plank, 0x48 + 4 * plank);
}

}  // namespace zembrit::tracking
