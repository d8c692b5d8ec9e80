/*
 * Draws camera textures through a one-node scene and reads pixels back to pin down orientation,
 * YUV conversion and the tracking effects. The fixture holds one renderable and its node; a test
 * gives them a texture, modifiers or an effect, draws, then compares. The effects depend on the
 * timestamps of successive draws, so the order of frames within a test matters.
 */
#include <cmath>

#include "core/rendering/opengl/renderables/CameraRenderable.h"
#include "core/scenegraph/modifiers/TextureMatrixModifier.h"
#include "rendering/StageTest.h"

namespace core::rendering::opengl::renderables {
namespace {

using util::PixelFormat;
using EffectMode = CameraRenderableBase::EffectMode;

constexpr int kSide = 64;

std::shared_ptr<Texture> uploaded(const util::ImageData& image) {
  auto texture = make_shared<Texture>();
  texture->upload(image);
  return texture;
}

class CameraRenderableTest : public StageTest {
 protected:
  CameraRenderableTest() : StageTest(kSide) {}

  /// Draws, and compares a row with a grey under the effects' colour at `alpha`(u).
  template <typename Grey, typename Alpha>
  void expectEffect(std::uint64_t timestamp, Grey grey, Alpha alpha) {
    draw(timestamp);
    // Leaves out the first and last columns. A pixel is sampled at its middle, so x = 1 stands for
    // u = 1.5 / 64.
    for (int x = 1; x < kSide - 1; ++x) {
      const double u = (x + 0.5) / kSide;
      const auto mix = [&](double tint) {
        return 255 * std::clamp(grey(u) * (1 - alpha(u)) + tint * alpha(u), 0.0, 1.0);
      };
      ASSERT_THAT(pixel(x, 9), IsRgb(mix(0.62), mix(0.77), mix(0.9))) << timestamp << ", " << x;
    }
  }

  // Has to be declared before node, whose initializer adds it to the scene.
  const std::shared_ptr<CameraRenderable<std::shared_ptr<TextureBase>>> background =
      make_shared<CameraRenderable<std::shared_ptr<TextureBase>>>(shaderManager);
  const std::shared_ptr<Node> node = add(background);
};

TEST_F(CameraRenderableTest, LiesBehindEverythingWithItsFirstRowAtTheBottom) {
  draw();
  // Without a texture nothing is drawn, and the clear colour stays.
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 0, 0));

  background->texture_ = uploaded(fourColors());
  node->setModifiers({make_shared<BrightnessModifier>(0.5f)});
  add(quad(colored(colors::cyan), 1, 1), atDepth(-5));
  draw();
  // Half of red's 255 rounds to 128. Red is the first texel of the picture, and it appears in the
  // lowest row of pixels.
  EXPECT_THAT(pixel(0, kSide - 1), IsRgb(128, 0, 0));
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 0, 128));
  EXPECT_THAT(center(), IsRgb(0, 255, 255));

  background->reset();
  draw();
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 0, 0));
}

TEST_F(CameraRenderableTest, FollowsATextureMatrixAlsoOnANewSurface) {
  // Maps v to 1 - v, so 0.25 becomes 0.75, which turns the picture upright.
  struct Flip : TextureMatrixModifier {
    Value value() const override { return translationMatrix(0, 1, 0) * scaleMatrix(1, -1, 1); }
  };
  node->setModifiers({make_shared<Flip>()});
  for (int surface = 0; surface < 2; ++surface) {
    recreateSurface();
    background->texture_ = uploaded(fourColors());
    draw();
    expectFourColors(canvas->surface);
  }
}

TEST_F(CameraRenderableTest, PairOfTexturesIsLumaAndChroma) {
  const auto pair = make_shared<CameraRenderable<YUVTextures>>(shaderManager);
  node->setRenderable(pair);
  // Luma alone is not enough to draw: the frame stays black until the second texture is there as
  // well.
  pair->texture_.first = uploaded(imageOf(1, 1, PixelFormat::X8, {128}));
  draw();
  EXPECT_THAT(center(), IsRgb(0, 0, 0));
  pair->texture_.second = uploaded(imageOf(1, 1, PixelFormat::X8X8, {128, 192}));
  draw();
  // The first chroma byte is neutral at 128. The second is 64 above neutral, which lifts red from
  // 128 to 230 and lowers green to 98.
  EXPECT_THAT(center(), IsRgb(230, 98, 129));
}

TEST_F(CameraRenderableTest, LiteBandSweepsWrapsAndRestarts) {
  background->texture_ = uploaded(imageOf(1, 1, PixelFormat::X8, {153}));
  background->setEffectMode(EffectMode::TrackingLite);
  // Each timestamp is paired with the expected progress of the sweep, which grows by 0.3 per
  // million: at 14'000'000 it is 1.2, wrapped to 0.2. A gap of 3'333'333 between frames, or a step
  // back in time, starts again from 0.
  const std::pair<std::uint64_t, double> frames[] = {
      {10'000'000, 0}, {11'000'000, 0.3}, {12'000'000, 0.6}, {14'000'000, 0.2},
      {17'333'333, 0}, {19'333'333, 0.6}, {19'000'000, 0}};
  const auto grey = [](double) { return 0.6; };
  for (const auto& [time, factor] : frames) {
    // Progress 0.3 puts the band's middle at u = 0.22. At 0 it is at -0.2, and as the band reaches
    // only about 0.063 to either side, the whole row stays grey. The tint peaks at 0.8.
    expectEffect(time, grey, [band = factor * 1.4 - 0.2](double u) {
      return 0.4 * std::max(2 - 500 * (u - band) * (u - band), 0.0);
    });
  }
  background->setEffectMode(EffectMode::None);
  expectEffect(21'000'000, grey, [](double) { return 0.0; });
}

TEST_F(CameraRenderableTest, PlasmaLightsUpEdgesInAWave) {
  // A ramp that rises by 2 from texel to texel, and drops every 64.
  Bytes ramps(512);
  for (std::size_t i = 0; i < ramps.size(); ++i) ramps[i] = i % 64 * 2;
  background->texture_ = uploaded(imageOf(512, 1, PixelFormat::X8, ramps));
  background->setEffectMode(EffectMode::TrackingPlasma);
  // Starts the wave; the frame one million later is then at phase 0.3.
  draw(10'000'000);
  // A pixel covers eight texels and its middle falls between two of them: x = 1 reads texel
  // position 11.5, a grey of 23 / 255.
  expectEffect(
      11'000'000, [](double u) { return std::fmod(u * 512 - 0.5, 64) * 2 / 255; },
      // Three of the four directions span two texels of the ramp.
      [](double u) { return 3 * 4.0 / 255 * std::pow(2 * std::sin(2 * kPi * (u - 0.3)), 2); });
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
