/*
 * Tests drivers that compute a node's local matrix from its surroundings: the size of an anchor,
 * geographic positions, a glide out of camera space, and the placing of points of interest. Each
 * case sets up modifiers, drivers and frame parameters, evaluates the scene and compares the
 * matrix. The geodesic distances and bearings that geographic placing rests on are checked by
 * themselves against known figures.
 */
#include "core/scenegraph/drivers/GeoDriver.h"
#include "core/scenegraph/drivers/LegacyPOIDriverBase.h"
#include "core/scenegraph/drivers/TargetSizeDriver.h"
#include "core/scenegraph/drivers/TransformTransitionDriver.h"
#include "core/scenegraph/modifiers/AnchorModifier.h"
#include "scenegraph/SceneFixture.h"

namespace core::scenegraph::drivers {
namespace {

using namespace modifiers;
using Driver = SceneFixture;

TEST_F(Driver, TargetSizeIsTheShorterSideOfTheNearestAnchor) {
  const auto node = add(root, "", {make_shared<TargetSizeDriver>()});
  // Without an anchor on the path there is no size to apply, so the scale stays 1.
  EXPECT_EQ(itemOf(node).local, kIdentity);

  const auto outer = make_shared<AnchorModifier>(), inner = make_shared<AnchorModifier>();
  outer->setTargetSize(0.3f, 0.2f);
  inner->setTargetSize(4, 5);
  root->setModifiers({outer});
  EXPECT_EQ(itemOf(node).local, scaleMatrix(0.2f));
  // An anchor on the node itself is nearer than the parent's, so min(4, 5) = 4 replaces min(0.3,
  // 0.2) = 0.2.
  node->setModifiers({inner});
  EXPECT_EQ(itemOf(node).local, scaleMatrix(4));
}

TEST(Geodesic, MatchesPublishedValues) {
  // Flinders Peak to Buninyong, the worked example of the Australian geodetic datum's manual.
  const auto way =
      util::vincentyInverse({-37.95103342, 144.42486789}, {-37.65282114, 143.92649553});
  EXPECT_NEAR(way.distance, 54972.271, 0.01);
  // Bearings are in degrees clockwise from north, with west negative.
  EXPECT_NEAR(way.initialBearing, -53.13184, 1e-4);
  EXPECT_NEAR(way.finalBearing, -52.82637, 1e-4);

  const auto alongTheEquator = util::vincentyInverse({0, 0}, {0, 1});
  EXPECT_NEAR(alongTheEquator.distance, 111319.49, 0.01);
  EXPECT_NEAR(alongTheEquator.initialBearing, 90, 1e-4);
  EXPECT_NEAR(util::vincentyInverse({0, 0}, {90, 0}).distance, 10001965.7, 1);
  // Equal points have no angle between them, which the formula divides by, so this case must give
  // 0 and not NaN.
  EXPECT_EQ(util::vincentyInverse({48, 11}, {48, 11}).distance, 0);
  // Nearly antipodal: the iteration never settles.
  EXPECT_NEAR(util::vincentyInverse({0, 0}, {0.5, 179.7}).distance, 19944127, 1e5);
}

TEST_F(Driver, GeoPlacesContentEastNorthAndUp) {
  const auto geo = make_shared<GeoDriver>();
  const auto node = add(root, "", {geo});
  EXPECT_EQ(itemOf(node).local, kIdentity);
  // The arguments are latitude, longitude and altitude. The device has no location yet, and the
  // offset counts from zero in all three; X is east, Y north and Z up.
  geo->setLocation({0.009, 0, 100});
  EXPECT_THAT(itemOf(node).local, Near(translationMatrix(0, 995.1685f, 100), 1e-3f));
  geo->setDeviceLocation({0.009, -0.009, 40});
  // Both are now at the same latitude and the content is 0.009 degrees further east: 0.009 *
  // 111319.49 = 1001.875. The height is 100 - 40 = 60.
  EXPECT_THAT(itemOf(node).local, Near(translationMatrix(1001.8754f, 0, 60), 2e-3f));
}

TEST_F(Driver, ATransitionGlidesFromCameraSpaceToTheNodesPlace) {
  const auto transition = make_shared<TransformTransitionDriver>();
  root->setDrivers({constant(translationMatrix(0, 0, -1))});
  parameters.viewMatrix = translationMatrix(0, 3, 0);
  const auto node = add(root, "", {transition});
  const auto at = [&](std::uint64_t time) {
    parameters.timestamp = time;
    return itemOf(node).local;
  };
  EXPECT_EQ(at(1), kIdentity);

  const Matrix4f turned = rotationMatrix(Axis::Z, kPi / 2) * scaleMatrix(3, 5, 7);
  // The start is given in camera space. The parent stands at (0, 3, -1) there, so relative to it
  // the node begins at (2, 0, 0).
  transition->start(translationMatrix(2, 3, -1) * turned, 1000);
  EXPECT_THAT(at(5000), Near(translationMatrix(2, 0, 0) * turned));
  // Halfway, each part is blended by itself: the offset from 2 to 1, the turn from 90 to 45
  // degrees, and the scale of 3, 5 and 7 towards 1 gives 2, 3 and 4. Blending the matrices
  // directly would shear the content.
  EXPECT_THAT(at(5500), Near(translationMatrix(1, 0, 0) * rotationMatrix(Axis::Z, kPi / 4) *
                             scaleMatrix(2, 3, 4)));
  EXPECT_EQ(at(6000), kIdentity);
  // Once finished the transition is over, and an earlier time does not bring it back.
  EXPECT_EQ(at(5500), kIdentity);

  // A clock that goes back, as the next camera manager's could, starts it anew.
  transition->start(translationMatrix(2, 3, -1) * turned, 1000);
  // The first frame after the start sets the beginning, here 5000. When 100 follows, that becomes
  // the new beginning, and 600 is halfway.
  EXPECT_THAT(at(5000), Near(translationMatrix(2, 0, 0) * turned));
  EXPECT_THAT(at(100), Near(translationMatrix(2, 0, 0) * turned));
  EXPECT_THAT(at(600), Near(translationMatrix(1, 0, 0) * rotationMatrix(Axis::Z, kPi / 4) *
                            scaleMatrix(2, 3, 4)));
}

// Supplies fixed parts, so that a test sees just how the base class puts them together.
struct FixedPOI : LegacyPOIDriverBase {
  ResourceType resourceType() const override { return type; }
  Matrix4f translation(const FrameParameters&, const FrameItem&) const override { return moved; }
  Matrix4f rotation(const FrameParameters&, const FrameItem&) const override { return turned; }
  Matrix4f scale(const FrameParameters&, const FrameItem&) const override { return scaled; }

  ResourceType type = ResourceType::Flat;
  Matrix4f moved = kIdentity, turned = kIdentity, scaled = kIdentity;
};

class PointOfInterest : public SceneFixture {
 protected:
  using Type = FixedPOI::ResourceType;

  PointOfInterest() { node->setModifiers({anchor, size, relative}); }

  Matrix4f placedAs(Type type) {
    poi->type = type;
    return itemOf(node).local;
  }

  // Must stay declared before the node, whose initialiser uses it.
  const std::shared_ptr<FixedPOI> poi = make_shared<FixedPOI>();
  const std::shared_ptr<Node> node = add(root, "", {poi});
  const std::shared_ptr<AnchorModifier> anchor = make_shared<AnchorModifier>();
  const std::shared_ptr<SizeModifier> size = make_shared<SizeModifier>();
  const std::shared_ptr<RelativeRotationModifier> relative =
      make_shared<RelativeRotationModifier>();
};

TEST_F(PointOfInterest, TurnsToTheCameraBetweenTranslationAndRotation) {
  root->setDrivers({constant(translationMatrix(0, 1, 0))});
  // The camera is at (10, 5, 0) and the point at (0, 1 + 4, 0), so the camera lies towards +X. The
  // quarter turn about Z that this needs shows that the front looks along -Y when unturned.
  parameters.viewMatrix = translationMatrix(-10, -5, 0);
  poi->moved = translationMatrix(0, 4, 0);
  poi->turned = rotationMatrix(Axis::X, 1);
  poi->scaled = scaleMatrix(1, 2, 3);
  size->setValue(2);

  // The size multiplies the scale of the driver: 2 * (1, 2, 3) = (2, 4, 6).
  const Matrix4f rest = poi->turned * scaleMatrix(2, 4, 6);
  const Matrix4f facing = poi->moved * rotationMatrix(Axis::Z, kPi / 2) * rest;
  EXPECT_THAT(placedAs(Type::Billboard), Near(facing));
  EXPECT_THAT(placedAs(Type::Solid), Near(poi->moved * rest));
  relative->setValue(true);
  EXPECT_THAT(placedAs(Type::Solid), Near(facing));
}

TEST_F(PointOfInterest, StandsUpUnlessItIsSolid) {
  anchor->setStickUpFlatThings(true);
  size->setValue(2);
  EXPECT_THAT(placedAs(Type::Flat), Near(translationMatrix(0, 0, 0.5f) *
                                         rotationMatrix(Axis::X, kPi / 2) * scaleMatrix(2)));
  EXPECT_THAT(placedAs(Type::Solid), Near(scaleMatrix(2)));
  size->setValue(0);
  // At size 0 no lift remains either: the whole upper part of the matrix is zero.
  EXPECT_THAT(placedAs(Type::Flat), Near(scaleMatrix(0)));
}

TEST_F(PointOfInterest, KeepsItsApparentSizeWithinBounds) {
  anchor->setClampSizeOnScreen(true);
  // With this row the clip-space w is -z, the distance from the camera, as in a perspective
  // projection.
  parameters.projectionMatrix.row(3) << 0, 0, -1, 0;
  const AABB diagonalOf5{{-1.5f, -2, 0}, {1.5f, 2, 0}}, point{{0, 0, 0}, {0, 0, 0}};
  const struct {
    Type type;
    AABB box;
    // For the diagonal of 5, 5 / 125 = 0.04 is halved to 0.02 on a billboard, and 5 / 100000 =
    // 0.00005 is doubled to 0.0001 on a flat thing. Solid things keep their size, as does what is
    // at or behind the camera or has no extent to measure.
    float distance, factor;
  } cases[] = {{Type::Billboard, diagonalOf5, 125, 0.5f}, {Type::Flat, diagonalOf5, 125, 1},
               {Type::Billboard, diagonalOf5, 1000, 1},   {Type::Flat, diagonalOf5, 1e5f, 2},
               {Type::Solid, diagonalOf5, 1e5f, 1},       {Type::Flat, diagonalOf5, -10, 1},
               {Type::Billboard, diagonalOf5, 0, 1},      {Type::Flat, point, 10, 1},
               {Type::Billboard, AABB(), 10, 1}};
  for (const auto& [type, box, distance, factor] : cases) {
    giveBox(node, box);
    parameters.viewMatrix = translationMatrix(0, 0, -distance);
    // A billboard turns about Z, which leaves this element alone, so it holds the bare scale
    // factor.
    EXPECT_NEAR(placedAs(type)(2, 2), factor, 1e-5) << static_cast<int>(type) << " at " << distance;
  }
}

}  // namespace
}  // namespace core::scenegraph::drivers
