/*
 * Checks the box, ray and projection helpers against values worked out by hand. Boxes are split
 * into corners, carried through matrices and tested against the planes of a view volume. Rays are
 * compared both with fixed cases and with a separate slab calculation, so that two methods must
 * agree on thousands of random segments. Projections are judged by where they send opposite
 * corners of the volume they describe, and a camera by the matrix it still holds after refused
 * settings.
 */
#include <random>

#include "core/scenegraph/Intersection.h"
#include "core/scenegraph/Projection.h"
#include "scenegraph/SceneFixture.h"

namespace core::scenegraph {
namespace {

using namespace rendering::utils;
using Eigen::Vector4f;

const AABB kUnitBox{{0, 0, 0}, {1, 1, 1}};

std::vector<Vector4f> cornersOf(const AABB& box) {
  const BoxCorners corners = aabbCorners(box);
  return {corners.begin(), corners.end()};
}

// An extent of 5e-7 counts as flat and gives four corners, while 2e-6 still gives eight. The order
// matters to ElementsAre: z changes fastest, then y, then x.
TEST(Box, HasEightCornersOrFourOrTheOrigin) {
  EXPECT_THAT(cornersOf({{0, 0, 0}, {1, 1, 5e-7f}}),
              ElementsAre(Vector4f(0, 0, 0, 1), Vector4f(0, 1, 0, 1), Vector4f(1, 0, 0, 1),
                          Vector4f(1, 1, 0, 1)));
  EXPECT_THAT(cornersOf({{0, 0, 0}, {0, 1, 1}}),
              ElementsAre(Vector4f(0, 0, 0, 1), Vector4f(0, 0, 1, 1), Vector4f(0, 1, 0, 1),
                          Vector4f(0, 1, 1, 1)));
  EXPECT_EQ(cornersOf({{0, 0, 0}, {1, 1, 2e-6f}}).size(), 8u);
  EXPECT_THAT(cornersOf({}), ElementsAre(Vector4f(0, 0, 0, 1)));
}

TEST(Box, IsCarriedThroughAMatrixByItsCorners) {
  // A turn by 45 degrees takes corner (0, 1) to x = -0.70711, (1, 0) to x = 0.70711 and (1, 1) to
  // y = 1.41421, so the new box is wider than the old one.
  const AABB turned = transformAABB(kUnitBox, rotationMatrix(Axis::Z, kPi / 4), false);
  EXPECT_THAT(turned.min, MatrixNear(Vector3f(-0.70711f, 0, 0), 1e-5));
  EXPECT_THAT(turned.max, MatrixNear(Vector3f(0.70711f, 1.41421f, 1), 1e-5));

  // The last argument decides whether corners are divided by w. Here w becomes 2, so 1 turns into
  // 0.5 with the division and stays 1 without it.
  const Matrix4f doubledW = Vector4f(1, 1, 1, 2).asDiagonal();
  EXPECT_EQ(transformAABB(kUnitBox, doubledW, true).max, Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(transformAABB(kUnitBox, doubledW, false), kUnitBox);
  // An empty box is carried as the single point at the origin, so both its ends land on (1, 2, 3).
  // A shift as small as 5e-6 still leaves it empty.
  EXPECT_EQ(transformAABB({}, translationMatrix(1, 2, 3), false), (AABB{{1, 2, 3}, {1, 2, 3}}));
  EXPECT_TRUE(transformAABB({}, translationMatrix(5e-6f, 0, 0), false).isEmpty());
}

TEST(Box, IsCulledOnlyByAPlaneThatExcludesAllOfIt) {
  const Matrix4f projection = ortho(-1, 1, -1, 1, 1, 3);
  // The flags add up: 1 left, 2 right, 4 above, 8 below, 16 before the near plane, 32 beyond the
  // far one, so the last case gives 2 + 4 + 32 = 38. At x = -2 the box spans -2 to -1 and only
  // touches the left plane, which does not cull it.
  const std::pair<Vector3f, unsigned> cases[] = {
      {{0, 0, -2}, 0}, {{-1.5f, 0, -2}, 0}, {{-2, 0, -2}, 0},  {{-3, 0, -2}, 1}, {{2, 0, -2}, 2},
      {{0, 2, -2}, 4}, {{0, -3, -2}, 8},    {{0, 0, 0.f}, 16}, {{0, 0, -5}, 32}, {{2, 2, -5}, 38}};
  for (const auto& [place, flags] : cases) {
    DepthRange depths;
    const Matrix4f modelView = translationMatrix(place.x(), place.y(), place.z());
    EXPECT_EQ(screenSpaceBounds(projection, modelView, kUnitBox, &depths), flags) << place;
    // Depths are z values in eye space, and are reported for culled boxes too.
    EXPECT_EQ(depths, (DepthRange{place.z(), place.z() + 1}));
  }
}

float slabEntry(const Vector3f& start, const Vector3f& end, const AABB& box) {
  // Starting from 0 and 1 confines the result to the segment, and gives 0 for a start inside the
  // box. Each axis then narrows the interval, and a miss shows as an entry beyond the exit.
  double entry = 0, exit = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const double step = static_cast<double>(end[axis]) - start[axis];
    const double a = (box.min[axis] - start[axis]) / step, b = (box.max[axis] - start[axis]) / step;
    entry = std::max(entry, std::min(a, b));
    exit = std::min(exit, std::max(a, b));
  }
  return entry <= exit ? static_cast<float>(entry) : kNoHit;
}

TEST(Ray, EntersABoxWhereTheSlabMethodSays) {
  const AABB box{{-1, -0.5f, -1.5f}, {0.7f, 1.2f, 0.4f}};
  // A fixed seed and plain modulo arithmetic, rather than a library distribution, repeat the same
  // segments everywhere. Coordinates run from -3 to 3 in steps of 0.0001.
  std::mt19937 random(1);
  const auto point = [&] {
    Vector3f result;
    for (float& coordinate : result) coordinate = static_cast<float>(random() % 60001) / 1e4f - 3;
    return result;
  };
  int hits = 0;
  for (int i = 0; i < 5000; ++i) {
    const Vector3f start = point(), end = point();
    const float expected = slabEntry(start, end, box);
    if (expected == 0) continue;  // It starts inside.
    hits += expected != kNoHit;
    ASSERT_NEAR(intersectRayWithBox(start, end, box), expected, 1e-4) << i;
  }
  // Guards against a loop that passes while comparing little but misses.
  EXPECT_GT(hits, 500);
}

TEST(Ray, MissesWithItsEndsAndAlongAPlane) {
  // Touching a face with either end is no hit. The first segment stops at z = 0; the second starts
  // there and is only reported at the far face, z = 1, halfway along its length of 2.
  EXPECT_EQ(intersectRayWithBox({0.5f, 0.5f, -1}, {0.5f, 0.5f, 0}, kUnitBox), kNoHit);
  EXPECT_EQ(intersectRayWithBox({0.5f, 0.5f, 0}, {0.5f, 0.5f, 2}, kUnitBox), 0.5f);

  const auto hitQuad = [](const Vector3f& start, const Vector3f& end) {
    return intersectRayWithQuad(start, end, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  };
  // From z = 1 to z = -3 the plane is reached after 1 of 4 units, hence 0.25. The quad's own
  // corner counts as a hit, but a segment lying in its plane does not.
  EXPECT_EQ(hitQuad({0.1f, 0.1f, 1}, {0.1f, 0.1f, -3}), 0.25f);
  EXPECT_EQ(hitQuad({1, 1, -1}, {1, 1, 1}), 0.5f);
  EXPECT_EQ(hitQuad({1.1f, 0.9f, 1}, {1.1f, 0.9f, -1}), kNoHit);
  EXPECT_EQ(hitQuad({-1, 0.5f, 0}, {2, 0.5f, 0}), kNoHit);
}

TEST(Projection, MapsTheViewVolumeOntoTheClipCube) {
  const auto clip = [](const Matrix4f& projection, float x, float y, float z) -> Vector4f {
    const Vector4f point = projection * Vector4f(x, y, z, 1);
    return point / point.w();
  };
  const auto low = MatrixNear(Vector4f(-1, -1, -1, 1), 1e-5);
  const auto high = MatrixNear(Vector4f(1, 1, 1, 1), 1e-5);
  // Bottom (480) is larger than top (20), as in pixel coordinates that grow downwards, and must
  // still map to -1.
  EXPECT_THAT(clip(ortho(10, 640, 480, 20, 1, 3), 10, 480, -1), low);
  EXPECT_THAT(clip(ortho(10, 640, 480, 20, 1, 3), 640, 20, -3), high);
  EXPECT_THAT(clip(frustum(-1, 2, -3, 4, 2, 6), -1, -3, -2), low);
  // The bounds given hold at the near plane, 2. At the far plane, 6, they are three times as
  // large, so 2 and 4 become 6 and 12.
  EXPECT_THAT(clip(frustum(-1, 2, -3, 4, 2, 6), 6, 12, -6), high);
  // The angle is half the field of view: tan(pi / 4) = 1 gives a height of 3 at depth 3, and the
  // aspect ratio widens it to 4.5.
  EXPECT_THAT(clip(perspective(kPi / 4, 1.5f, 1, 3), 4.5f, 3, -3), high);

  const auto invalid = FailsWith("core::rendering::utils::ortho invalid parameters");
  EXPECT_THAT([] { ortho(1, 1, 0, 1, 0, 1); }, invalid);
  EXPECT_THAT([] { ortho(0, 1, 0, NAN, 0, 1); }, invalid);
}

TEST(Projection, ACameraFlipsItAndKeepsItWhenTheNextIsInvalid) {
  Camera camera;
  camera.setPerspective(kPi / 4, 1, 1, 3, true);
  const auto invalid = FailsWith("core::rendering::utils::frustum invalid parameters");
  EXPECT_THAT([&] { camera.setPerspective(1, 1, 0, 3, false); }, invalid);
  EXPECT_THAT([&] { camera.setPerspective(1, 1, 3, 3, false); }, invalid);
  // A negative angle combined with a negative aspect ratio must fail as well, although their
  // product is positive.
  EXPECT_THAT([&] { camera.setPerspective(1, -1, 1, 3, false); }, invalid);
  EXPECT_THAT([&] { camera.setPerspective(-1, -1, 1, 3, false); }, invalid);
  // The -1 in the second row is the flip from the one valid call. Every refused call passed false,
  // so a flip stored before the failure would show here. The depth terms are -(3 + 1) / (3 - 1) =
  // -2 and -2 * 3 * 1 / (3 - 1) = -3.
  EXPECT_THAT(camera.projection(),
              Near(Matrix4f{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}}));
}

}  // namespace
}  // namespace core::scenegraph
