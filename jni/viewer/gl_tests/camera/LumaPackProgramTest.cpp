#include "camera/CameraThread.h"
#include "testkit/GLTest.h"
#include "viewer/camera/LumaPackProgram.h"

namespace camera {
namespace {

using LumaPackProgramTest = testkit::GLTest;

constexpr int kSide = 48;

/// Draws the source as 8 x 8 pixels, each of which stands for 6 x 6 of its own.
std::vector<int> drawReduced(LumaPacking packing, int pixelsPerTexel) {
  LumaPackProgram program(packing);
  EXPECT_TRUE(program.link());
  glViewport(0, 0, 8 / pixelsPerTexel, 8);
  program.draw({.sourceStep = {2.0f / kSide, 2.0f / kSide}, .destinationStep = 1.0f / 8});
  std::vector<unsigned char> texels(8 * 8 * 4 / pixelsPerTexel);
  glReadPixels(0, 0, 8 / pixelsPerTexel, 8, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  std::vector<int> pixels;
  for (std::size_t i = 0; i < texels.size(); i += 4 / pixelsPerTexel) pixels.push_back(texels[i]);
  return pixels;
}

TEST_F(LumaPackProgramTest, EachVariantWeighsTheAreaAroundItsPixel) {
  // The area of pixel (5, 2) is three rings: 250 at the centre, then 100, then 40. All else is 0.
  Nv21 frame = plainFrame(kSide, kSide, 0);
  for (const auto& [inset, grey] : {std::pair(0, 40), {1, 100}, {2, 250}}) {
    for (int y = inset; y < 6 - inset; ++y) {
      std::fill_n(&frame[(12 + y) * kSide + 30 + inset], 6 - 2 * inset, grey);
    }
  }
  YUVTextureHolder source(kSide, kSide);
  source.setupYUVFrame(frame);

  const double block4 = (4 * 250 + 12 * 100) / 16.0;
  const double block6 = (4 * 250 + 12 * 100 + 20 * 40) / 36.0;
  // The blur's outer samples lie a quarter of the way from the middle ring to the outer one.
  const double blur = 0.46 * 250 + 4 * 0.08 * 85 + 4 * 0.05 * (40 + 60 * 0.75 * 0.75);
  const std::tuple<LumaPacking, int, double> cases[] = {{LumaPacking::Pack1, 1, 250},
                                                        {LumaPacking::Pack1Block4x4, 1, block4},
                                                        {LumaPacking::Pack1Block6x6, 1, block6},
                                                        {LumaPacking::Pack1Blur6x6, 1, blur},
                                                        {LumaPacking::Pack4, 4, 250},
                                                        {LumaPacking::Pack4Block4x4, 4, block4},
                                                        {LumaPacking::Pack4Block6x6, 4, block6}};
  for (const auto& [packing, pixelsPerTexel, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(packing));
    const std::vector<int> pixels = drawReduced(packing, pixelsPerTexel);
    for (int i = 0; i < 64; ++i) EXPECT_NEAR(pixels[i], i == 2 * 8 + 5 ? expected : 0, 2) << i;
  }
}

}  // namespace
}  // namespace camera
