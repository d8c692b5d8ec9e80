/*
 * Draws up to three point sprites and checks which quarters of the view they cover, how slots are
 * handed out and freed, and how size and texture matrix apply per point or to all. The fixture's
 * node shows one renderable at a time, and sprites() replaces it. On the 16-pixel view the four
 * corner points fall on pixels 4 and 12.
 */
#include "core/rendering/opengl/renderables/PointSpritesRenderable.h"
#include "rendering/StageTest.h"

namespace core::rendering::opengl::renderables {
namespace {

using Point = PointSpritesRenderable::Point;

class PointSpritesTest : public StageTest {
 protected:
  PointSpritesTest() : StageTest(16) {}

  std::shared_ptr<PointSpritesRenderable> sprites(const model::MaterialBase& material,
                                                  bool ownMatrix = false, bool ownSize = false) {
    // The capacity is fixed at three, one less than the number of quarters, so that the fourth
    // point overflows.
    auto result = make_shared<PointSpritesRenderable>(
        3, ownMatrix, ownSize, make_shared<model::MaterialBase>(material), shaderManager);
    result->setPointSize(4);
    node->setRenderable(result);
    return result;
  }

  /// Draws, and tells for the middle of each quarter, in reading order, whether it is covered.
  std::string quarters() {
    // Looks at red alone, so it suits materials with a red part. A result of "#.#." means both
    // left quarters are covered.
    draw();
    std::string marks;
    for (const int y : {4, 12}) {
      for (const int x : {4, 12}) marks += pixel(x, y)[0] > 0 ? '#' : '.';
    }
    return marks;
  }

  const std::shared_ptr<Node> node = add(nullptr);
  const Point topLeft{{-0.5f, 0.5f, 0}}, topRight{{0.5f, 0.5f, 0}};
  const Point bottomLeft{{-0.5f, -0.5f, 0}}, bottomRight{{0.5f, -0.5f, 0}};
};

TEST_F(PointSpritesTest, PictureAndBoxFollowEveryEdit) {
  const auto points = sprites(colored(colors::red));
  EXPECT_EQ(quarters(), "....");
  for (const Point& point : {topLeft, topRight, bottomLeft}) points->addPoint(point);
  // A full set refuses the point with -1 and keeps its picture.
  EXPECT_EQ(points->addPoint(bottomRight), -1);
  EXPECT_EQ(quarters(), "###.");

  points->removePoint(1);
  // Slot 1 has just been freed, and -1 and 3 are out of range. Updating or removing any of them
  // changes nothing, and reading gives a zero position.
  for (const int free : {1, -1, 3}) {
    points->updatePoint(free, bottomRight);
    points->removePoint(free);
    EXPECT_TRUE(points->point(free).position.isZero());
  }
  EXPECT_EQ(quarters(), "#.#.");
  // The box spans the positions of the points in use and leaves out the sprites' size.
  EXPECT_EQ(boxOf(*points), (scenegraph::AABB{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}}));

  points->updatePoint(2, topRight);
  // The freed slot 1 is given out again.
  EXPECT_EQ(points->addPoint(bottomRight), 1);
  EXPECT_EQ(quarters(), "##.#");
  points->reset();
  EXPECT_EQ(quarters(), "##.#");
  recreateSurface();
  EXPECT_EQ(quarters(), "##.#");

  for (const int index : {0, 1, 2}) points->removePoint(index);
  EXPECT_EQ(quarters(), "....");
  EXPECT_TRUE(boxOf(*points).isEmpty());
}

TEST_F(PointSpritesTest, EachMayHaveItsOwnSizeAndPartOfTheTexture) {
  // Scaling by 0 makes the whole sprite sample one spot, the middle of the blue texel.
  const Eigen::Matrix4f bottomLeftTexel = translationMatrix(0.25f, 0.75f, 0) * scaleMatrix(0);
  for (const bool ownMatrix : {false, true}) {
    for (const bool ownSize : {false, true}) {
      SCOPED_TRACE(testing::Message() << ownMatrix << ownSize);
      const auto points = sprites(textured(fourColors()), ownMatrix, ownSize);
      points->addPoint(bottomRight);
      points->addPoint({topLeft.position, 8, bottomLeftTexel});
      draw();
      // Around pixel 4, a size of 8 starts at pixel 0 and the common size of 4 at pixel 2. The
      // first pixel past the right edge is 8 or 6, which is 8 - corner.
      const int corner = ownSize ? 0 : 2;
      EXPECT_THAT(pixel(corner, corner), ownMatrix ? IsRgb(0, 0, 255) : IsRgb(255, 0, 0));
      EXPECT_THAT(pixel(8 - corner, corner), IsRgb(0, 0, 0));

      points->setTextureMatrix(translationMatrix(0.75f, 0, 0));
      draw();
      // The common matrix acts after the point's own: 0.25 + 0.75 moves the sampled spot to the
      // right edge, which is white. In the other order the zero scale would swallow the shift and
      // leave blue.
      EXPECT_THAT(pixel(corner, corner), ownMatrix ? IsRgb(255, 255, 255) : IsRgb(0, 255, 0));
    }
  }
}

TEST_F(PointSpritesTest, ALitMaterialShowsItsPlainColour) {
  model::MaterialBase material = colored({1, 0.5f, 0, 1});
  material.lightingMode_ = model::LightingMode::Point;
  sprites(material)->addPoint(topLeft);
  draw();
  EXPECT_THAT(pixel(4, 4), IsRgb(255, 128, 0));
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
