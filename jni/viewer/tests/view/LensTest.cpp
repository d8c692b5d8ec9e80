/*
 * Checks a lens through the projection it gives a camera: the field of view after fitting a
 * picture to a surface, and the near and far planes after adapting them to the content of two
 * passes. Planes are read back from the matrix, so each check covers the whole way from setting to
 * applying.
 */
#include <cmath>

#include "testkit/Matchers.h"
#include "viewer/view/Lens.h"

namespace view {
namespace {

Eigen::Matrix4f projectionOf(const Lens& lens, Size surface = {4, 3}) {
  core::scenegraph::Camera camera;
  lens.applyTo(camera, surface);
  return camera.projection();
}

Lens fittedLens() {
  Lens lens;
  lens.fit({4, 3}, {4, 3});
  return lens;
}

// These two entries of a perspective matrix depend on the planes alone, and together they
// determine both.
void expectPlanes(const Lens& lens, double near, double far) {
  const Eigen::Matrix4f projection = projectionOf(lens);
  EXPECT_FLOAT_EQ(projection(2, 2), (near + far) / (near - far));
  EXPECT_FLOAT_EQ(projection(2, 3), 2 * near * far / (near - far));
}

// The camera looks down the negative z axis, so distances change sign and order: 300 to 5000
// becomes a depthMin of -5000 and a depthMax of -300.
Lens::Pass between(float nearest, float farthest) {
  return {.depthMin = -farthest, .depthMax = -nearest};
}

TEST(LensTest, TheFieldOfViewIsThePartOfThePictureThatShows) {
  const std::tuple<Size, Size, float> cases[] = {{{1280, 720}, {1080, 1920}, 0.6103f},
                                                 {{1280, 720}, {1920, 1080}, 0.3433f},
                                                 {{640, 480}, {1920, 1080}, 0.3151f},
                                                 {{640, 480}, {600, 600}, 0.4201f},
                                                 {{1280, 720}, {480, 640}, 0.4577f}};
  // The picture fills the surface and the excess is cut off. 640x480 shows its full height,
  // 0.4201, on a square; on 1920x1080 its full width shows, and the height shrinks to 0.4201 * 4/3
  // * 9/16 = 0.3151.
  for (const auto& [image, surface, tangent] : cases) {
    Lens lens;
    lens.fit(image, surface);
    const Eigen::Matrix4f projection = projectionOf(lens, surface);
    EXPECT_NEAR(1 / projection(1, 1), tangent, 1e-4);
    EXPECT_NEAR(1 / projection(0, 0), tangent * surface.aspect(), 2e-4);
  }
}

TEST(LensTest, AnEmptySurfaceLeavesTheProjectionAsItWas) {
  core::scenegraph::Camera camera;
  const Eigen::Matrix4f before = camera.projection();
  for (const Size empty : {Size{0, 3}, Size{4, 0}}) {
    fittedLens().applyTo(camera, empty);
    EXPECT_EQ(camera.projection(), before);
  }
}

TEST(LensTest, ThePlanesEncloseTheContentWithinTheirRange) {
  Lens lens = fittedLens();
  expectPlanes(lens, 10, 20000);
  lens.adaptPlanes(between(300, 5000), {});
  expectPlanes(lens, 100, 5500);
  lens.adaptPlanes({}, between(1, 2));
  expectPlanes(lens, 0.01, 102);
  // The passes count together: content from 250 to 900 gets 200 of room in front and 500 behind.
  lens.adaptPlanes(between(400, 500), between(250, 900));
  expectPlanes(lens, 50, 1400);
  lens.adaptPlanes({}, {});
  expectPlanes(lens, 0.01, 20000);
  lens.setPlaneRange(1, 1000);
  for (const Lens::Pass& world : {between(5000, 6000), between(NAN, NAN)}) {
    lens.adaptPlanes(world, {});
    expectPlanes(lens, 1, 1000);
  }
}

TEST(LensTest, BadPlanesAreNotStored) {
  Lens lens = fittedLens();
  const auto refusal = testkit::FailsWith("core::rendering::utils::frustum invalid parameters");
  // The last pair is positive and in order, but its near plane is a denormal float, which is
  // refused as well.
  for (const auto& planes : std::initializer_list<std::pair<float, float>>{
           {0, 1}, {-2, -1}, {2, 2}, {3, 2}, {NAN, 1}, {1, NAN}, {1, INFINITY}, {1e-45f, 1}}) {
    EXPECT_THAT([&] { lens.setPlanes(planes.first, planes.second); }, refusal);
    EXPECT_THAT([&] { lens.setPlaneRange(planes.first, planes.second); }, refusal);
  }
  expectPlanes(lens, 10, 20000);
  // Two empty passes open the planes to the whole range, which shows that the range too kept its
  // old values.
  lens.adaptPlanes({}, {});
  expectPlanes(lens, 0.01, 20000);
}

}  // namespace
}  // namespace view
