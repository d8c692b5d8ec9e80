/*
 * Checks the heading taken from a device rotation, and where the radar puts named places around
 * the device. Places go in by name, as latitude and longitude, and the projection of one unit per
 * pixel lets the tests name the exact pixel where each should appear. The farthest place sets the
 * scale, 80 pixels from the centre, so adding or moving one shifts the others.
 */
#include <thread>

#include "core/rendering/opengl/renderables/RadarRenderable.h"
#include "core/scenegraph/Projection.h"
#include "rendering/StageTest.h"

namespace core::rendering::opengl::renderables {
namespace {

using Radar = RadarRenderable<std::string>;

/// About a kilometre.
constexpr double kStep = 0.009;

TEST(RadarHeading, FollowsTheAxisThatLiesFlatter) {
  EXPECT_FLOAT_EQ(radarHeading(Eigen::Matrix4f::Identity()), -kPi);
  // The matrix is the inverse of the device's pose: tilted about x, then turned about the vertical.
  const auto heading = [](float tilt, float turn) {
    // Inverting a product reverses its order, so the tilt stands first here, with both angles
    // negated.
    return radarHeading(rotationMatrix(Axis::X, -tilt) * rotationMatrix(Axis::Z, -turn));
  };
  EXPECT_NEAR(heading(0.19f, 0.5f), -kPi + 0.5f, 1e-5);
  // Between tilts of 0.19 and 0.21 the result changes over by half a turn. A heading of -2 pi +
  // 0.5 is the same direction as 0.5, the turn itself.
  EXPECT_NEAR(heading(0.21f, 0.5f), -2 * kPi + 0.5f, 1e-5);
  EXPECT_NEAR(heading(kPi / 2, -0.5f), -0.5f, 1e-5);
  EXPECT_NEAR(heading(kPi / 2, 0), 0, 1e-3);
}

class RadarTest : public StageTest {
 protected:
  RadarTest() : StageTest(200) {
    camera->setProjection(utils::ortho(0, 200, 200, 0, 0, 1));
    radar->setSize(200, 200);
    radar->setPointSize(2);
    add(radar);
  }

  static Radar::Material shared(const model::MaterialBase& material) {
    return make_shared<model::MaterialBase>(material);
  }

  const testing::Matcher<host::Rgba> isPoint = IsRgb(255, 255, 0);
  const testing::Matcher<host::Rgba> isHighlight = IsRgb(255, 0, 255);
  // Has room for two places. The materials are for points, highlight and background, in this
  // order.
  const std::shared_ptr<Radar> radar =
      make_shared<Radar>(2, shared(colored(colors::yellow)), shared(colored(colors::magenta)),
                         shared(textured(fourColors())), shaderManager, context());
};

TEST_F(RadarTest, ShowsPlacesByBearingAndDistanceOnAnUprightBackground) {
  radar->setPointLocation("east", {0, 0});
  draw();
  // With no distance to scale by, even the background is left out.
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 0, 0)) << "no place is apart from the device";

  radar->setPointLocation("east", {0, kStep});
  radar->setPointLocation("north", {kStep, 0});
  // Dropped, as both slots are taken. Had it been accepted, its double distance would have pulled
  // "east" in to pixel 140.
  radar->setPointLocation("one too many", {0, -2 * kStep});
  radar->reset();
  draw();
  expectFourColors(canvas->surface);
  EXPECT_THAT(pixel(180, 100), isPoint);
  EXPECT_THAT(pixel(100, 20), isPoint);

  radar->removeRadarPoint("north");
  radar->setPointLocation("west", {0, -2 * kStep});
  draw();
  EXPECT_THAT(pixel(20, 100), isPoint);
  EXPECT_THAT(pixel(140, 100), isPoint);
  // Where "north" would be at the new scale, had it not been removed.
  EXPECT_THAT(pixel(100, 60), testing::Not(isPoint));
}

TEST_F(RadarTest, TurnsWithTheDevice) {
  radar->setPointLocation("east", {0, kStep});
  // Upright, with its back to the east.
  radar->setDeviceRotationMatrix(rotationMatrix(Axis::X, -kPi / 2) *
                                 rotationMatrix(Axis::Z, kPi / 2));
  draw();
  EXPECT_THAT(pixel(100, 20), isPoint);

  // A zero matrix holds no heading, and the radar is drawn unturned.
  radar->setDeviceRotationMatrix(Eigen::Matrix4f::Zero());
  draw();
  EXPECT_THAT(pixel(180, 100), isPoint);
}

TEST_F(RadarTest, HighlightFollowsItsPlaceButLagsBehindTheDevice) {
  // The focus may be set before its place is known.
  radar->setFocusedPoint("a");
  radar->setPointLocation("a", {0, kStep});
  draw();
  EXPECT_THAT(pixel(180, 100), isHighlight);

  // The device passes the place, so the point jumps from right to left while the highlight stays
  // where it was.
  radar->setDeviceLocation(0, 2 * kStep);
  draw();
  EXPECT_THAT(pixel(180, 100), isHighlight);
  EXPECT_THAT(pixel(20, 100), isPoint);

  radar->setShowFocusedPoint(true);
  draw();
  EXPECT_THAT(pixel(20, 100), isHighlight);
  radar->setShowFocusedPoint(false);
  draw();
  EXPECT_THAT(pixel(20, 100), isPoint);
  // Focusing the same name again brings the highlight back, at the place's present position.
  radar->setFocusedPoint("a");
  draw();
  EXPECT_THAT(pixel(20, 100), isHighlight);
}

TEST_F(RadarTest, CanBeFedWhileItIsDrawn) {
  std::thread feeder([&] {
    for (int i = 1; i <= 200; ++i) {
      // The place is briefly gone in each round, so the frames drawn meanwhile are not compared.
      // The last round leaves size 200 and point size 2, as the fixture set them, and the single
      // place at full distance.
      radar->removeRadarPoint("a");
      radar->setPointLocation("a", {0, i * kStep});
      radar->setSize(static_cast<float>(i), 200);
      radar->setPointSize(static_cast<float>(i) / 100);
      boxOf(*radar);
    }
  });
  for (int frame = 0; frame < 20; ++frame) draw();
  feeder.join();
  draw();
  EXPECT_THAT(pixel(180, 100), isPoint);
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
