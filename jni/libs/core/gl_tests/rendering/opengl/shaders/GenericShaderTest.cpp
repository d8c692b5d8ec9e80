/*
 * Renders small pictures on a 32 by 32 surface with programs built from sets of options, then
 * compares pixels, uniforms read back from GL, or generated source text with expected values. A
 * drawing test changes an Options value and calls `use`, which gets the matching program from the
 * shared manager, links it and makes it current. Setters and the draw call come after that,
 * because GL uniforms belong to the current program. The effect tests also compute the expected
 * colours on the CPU and compare them over a grid of pixels.
 */
#include <cmath>
#include <numbers>

#include "rendering/opengl/DrawingTest.h"

namespace core::rendering::opengl::shaders {
namespace {

using testkit::IsRgb;
using Options = Program::Options;
using enum util::PixelFormat;

constexpr int kSide = 32;
constexpr Options kFlat{.vertexArray = true, .uniformColor = true};
constexpr Options kTextured{.vertexArray = true, .texCoordArray = true, .texture2D0 = true};

class GenericShaderTest : public testkit::GLTest {
 protected:
  GenericShaderTest() : GLTest(kSide, kSide) {}

  // Runs link() on every call, even for a program that is linked already. The uniform tests count
  // on such a repeated link leaving GL's uniform values alone.
  Program& use(const Options& options) {
    Program& program = *manager.program(options);
    EXPECT_TRUE(program.link());
    program.use(context());
    return program;
  }

  GenericShaderManager manager;
};

// Maps a texture coordinate to scale * coordinate + shift. With a shift of (0.5, 0) and a scale of
// 0.5, s runs from 0.5 to 1 and t from 0 to 0.5, which is one quarter of the picture.
Eigen::Matrix4f textureShift(float s, float t, float scale = 1) {
  Eigen::Matrix4f matrix = Eigen::Vector4f(scale, scale, 1, 1).asDiagonal();
  matrix.col(3).head<2>() << s, t;
  return matrix;
}

TEST(GenericShaderOptions, BecomeSortedDefinesAheadOfNumberedSources) {
  Options options{.projectionModelView = true, .vertexArray = true, .uniformColor = true};
  const std::string defines =
      "#define ALPHA_FUNC_ALWAYS\n#define ENABLE_PROJECTION_MODELVIEW\n"
      "#define ENABLE_UNIFORM_COLOR\n#define ENABLE_VERTEX_ARRAY\n#define YUV_MODE_NV12\n";
  // The #line directives give each source its own range of numbers, so a line in a compile log
  // tells which source it belongs to.
  EXPECT_THAT(vertexSource(options), testing::StartsWith(defines + "\n#line 0\n"));
  EXPECT_THAT(fragmentSource(options), testing::StartsWith(defines + "\n#line 10000\n"));
  options.fxMode = Options::FxMode::TrackingLite;
  EXPECT_THAT(fragmentSource(options), testing::HasSubstr("\n#line 11000\n"));
  // With both kinds of light asked for, the directional one wins and the point define is left out.
  options.light0Directional = options.light0Point = true;
  EXPECT_THAT(vertexSource(options), testing::Not(testing::HasSubstr("#define LIGHT0_POINT")));
}

TEST_F(GenericShaderTest, TheManagerSharesProgramsUntilItIsCleared) {
  const auto program = manager.program(kFlat);
  Options twoSided = kFlat;
  twoSided.doubleSided = true;
  EXPECT_EQ(manager.program(kFlat), program);
  EXPECT_NE(manager.program(twoSided)->serial(), program->serial());

  use(kFlat);
  const GLint name = testkit::glInteger(GL_CURRENT_PROGRAM);
  // GL only marks a program for deletion while it is current. Without this call glIsProgram would
  // still be true after clear().
  context()->useProgram(0);
  manager.clear();
  EXPECT_FALSE(glIsProgram(name) || program->isBuilt());
  EXPECT_NE(manager.program(kFlat), program);
}

TEST_F(GenericShaderTest, UniformsAreSentWhenTheyChangeAndAfterEveryNewLink) {
  const auto drawRed = [&] {
    Program& program = use(kFlat);
    program.setColor(util::colors::red);
    drawSquare(program);
    return pixel(1, 1);
  };
  EXPECT_THAT(drawRed(), IsRgb(255, 0, 0));
  // Writes green past the program's cache, which still holds red. Green on the next draw then
  // proves that nothing was sent in between.
  glUniform4f(use(kFlat).uniformLocation("uniColor"), 0, 1, 0, 1);
  // Neither a NaN nor a difference of 5e-7 counts as a change from red. Had this colour been sent,
  // drawRed would have to send red again, and the pixel would not stay green.
  use(kFlat).setColor({NAN, 5e-7f, 0, 1});
  EXPECT_THAT(drawRed(), IsRgb(0, 255, 0));

  // The next use links anew, and a new GL program starts with zeroed uniforms. The cache must
  // forget red here, or the square would be drawn without it.
  use(kFlat).release();
  EXPECT_THAT(drawRed(), IsRgb(255, 0, 0));
  recreateSurface();
  EXPECT_THAT(drawRed(), IsRgb(255, 0, 0));
}

TEST_F(GenericShaderTest, AChangeOfJustTheToleranceReachesScalarsButNotVectors) {
  Options options = kFlat;
  options.alphaTest = true;
  options.alphaFunc = Options::AlphaFunc::Greater;
  Program& program = use(options);
  const auto sent = [&](const char* name) {
    float value[4] = {};
    glGetUniformfv(testkit::glInteger(GL_CURRENT_PROGRAM), program.uniformLocation(name), value);
    return value[0];
  };
  // Both caches start at zero, as GL does.
  program.setAlphaTestReference(1e-6f);
  // A vector component has to differ by more than 1e-6 to be sent, while the scalar above goes out
  // at exactly that difference.
  program.setColor({1e-6f, 0, 0, 0});
  EXPECT_EQ(sent("uniAlphaTestReference"), 1e-6f);
  EXPECT_EQ(sent("uniColor"), 0);
  // Compared with the last value sent, 0, and not with the skipped 1e-6. Measured from the skipped
  // one the difference would be 1e-6 again, and this colour would be held back too.
  program.setColor({2e-6f, 0, 0, 0});
  EXPECT_EQ(sent("uniColor"), 2e-6f);
}

TEST_F(GenericShaderTest, TwoPlanesMakeAColourInEitherChromaOrder) {
  Texture luma, chroma;
  luma.upload(GL_TEXTURE0, imageOf(1, 1, X8, {128}));
  chroma.upload(GL_TEXTURE1, imageOf(1, 1, X8X8, {192, 128}));
  Options options = kTextured;
  options.texture2D1 = true;
  const auto draw = [&] {
    Program& program = use(options);
    // Each change of the options selects another program with its own uniforms, and a sampler
    // starts at unit 0. So the second texture's unit is set in every draw.
    program.setTexSampler1(1);
    drawSquare(program);
    return pixel(1, 1);
  };
  EXPECT_THAT(draw(), IsRgb(255, 255, 255));
  options.yuvTexturing = true;
  // These are full-range BT.709 values with chroma centred on 127.5. NV12 reads the pair as U 192,
  // V 128, so blue is 128 + 1.8556 * 64.5, about 248. NV21 reads it as V, U, and red becomes 128 +
  // 1.5748 * 64.5, about 230.
  EXPECT_THAT(draw(), IsRgb(129, 116, 248));
  options.yuvMode = Options::YuvMode::NV21;
  EXPECT_THAT(draw(), IsRgb(230, 98, 129));
}

TEST_F(GenericShaderTest, TheAlphaTestDiscardsUpToItsReference) {
  Options options = kFlat;
  options.alphaTest = true;
  const auto drawsAlpha = [&](float alpha) {
    canvas->clear(util::colors::black);
    Program& program = use(options);
    program.setAlphaTestReference(0.5f);
    program.setColor({1, 1, 1, alpha});
    drawSquare(program);
    return pixel(1, 1)[0] != 0;
  };
  // The default function lets everything through, even alpha 0 under a reference of 0.5.
  EXPECT_TRUE(drawsAlpha(0));
  options.alphaFunc = Options::AlphaFunc::Greater;
  // Greater is strict, so an alpha equal to the reference is discarded.
  EXPECT_FALSE(drawsAlpha(0.5f));
  EXPECT_TRUE(drawsAlpha(0.51f));
}

TEST_F(GenericShaderTest, PointSpritesTakeSizeAndTextureMatrixFromUniformsOrVertices) {
  Texture atlas(GL_NEAREST, GL_NEAREST);
  atlas.upload(fourColors());
  const float centre[] = {0, 0, 0}, size = 8;
  Options options{.vertexArray = true, .texture2D0 = true, .pointSprites = true};
  // Every draw supplies both the uniforms and the arrays, and the options alone decide which of
  // them count.
  const auto draw = [&] {
    canvas->clear(util::colors::black);
    Program& program = use(options);
    // Vertex arrays in client memory are read by glDrawArrays, so this matrix has to live until
    // that call.
    const Eigen::Matrix4f down = textureShift(0, 1);
    program.setPointSize(kSide);
    program.setTextureMatrix(textureShift(0.5f, 0, 0.5f));
    program.setVertexArray(0, centre);
    program.setPointSizeArray(0, &size);
    program.setTextureMatrixArray(sizeof down, down.data());
    glDrawArrays(GL_POINTS, 0, 1);
  };
  draw();
  expectFourColors(canvas->surface);

  options.textureMatrix = true;
  draw();
  EXPECT_THAT(canvas->surface.readPixels(), testing::Each(IsRgb(0, 255, 0)));

  options.perVertexPointSize = options.perVertexTextureMatrix = true;
  draw();
  // A point of size 8 centred on 16 covers pixels 12 to 19, so 12 is its first column and 11 lies
  // just outside.
  EXPECT_THAT(pixel(12, 12), IsRgb(255, 255, 255));
  EXPECT_THAT(pixel(11, 12), IsRgb(0, 0, 0));
}

/// A grey picture of the surface's size with gentle edges in both directions, and an orange effect.
class EffectTest : public GenericShaderTest {
 protected:
  // Rises by 2 for each column and by 0, 3, 6 or 12 with the row, repeating every 7 rows. The
  // numerator is whole and at most 134, so storing it in a byte loses nothing.
  static double grey(int x, int y) { return (60 + 2 * x + (y * y) % 7 * 3) / 255.0; }

  void draw(Options::FxMode mode, const std::string& prefix) {
    Bytes bytes;
    for (int i = 0; i < kSide * kSide; ++i)
      bytes.push_back(std::lround(255 * grey(i % kSide, i / kSide)));
    Texture picture;
    picture.upload(imageOf(kSide, kSide, X8, bytes));
    Options options = kTextured;
    options.fxMode = mode;
    Program& program = use(options);
    // One texel in texture coordinates, the distance at which the effect finds a pixel's
    // neighbours.
    const float step[] = {1.0f / kSide, 1.0f / kSide};
    program.setUniform3fv(program.uniformLocation(prefix + "Color"), kOrange);
    program.setUniform1f(program.uniformLocation(prefix + "AnimationFactor"), kFactor);
    program.setUniform2fv(program.uniformLocation(prefix + "Step"), step);
    drawSquare(program);
  }

  /// `alphaAt` gets a pixel and its distance from the animation factor.
  template <typename Formula>
  void expectMix(Formula alphaAt) {
    // Leaves out the border, where a neighbour would lie outside the picture. Steps of 3 still
    // meet every row pattern, since 3 and 7 have no common factor.
    for (int y = 1; y < kSide - 1; y += 3) {
      for (int x = 1; x < kSide - 1; ++x) {
        const double alpha = alphaAt(x, y, (x + 0.5) / kSide - kFactor);
        // Alpha may exceed 1, so the mix can overshoot and is clamped. With grey 0.306 and alpha
        // 1.385 red comes to 1.267 and blue to -0.118, which are shown as 1 and 0.
        const auto mix = [&](int c) {
          return 255 * std::clamp(grey(x, y) * (1 - alpha) + kOrange[c] * alpha, 0.0, 1.0);
        };
        ASSERT_THAT(pixel(x, y), testkit::IsRgba(mix(0), mix(1), mix(2), 255)) << x << ", " << y;
      }
    }
  }

  static constexpr float kOrange[] = {1, 0.5f, 0};
  static constexpr float kFactor = 0.3f;
};

TEST_F(EffectTest, PlasmaColoursEdgesInWaves) {
  draw(Options::FxMode::TrackingPlasma, "trackingPlasma");
  expectMix([](int x, int y, double offset) {
    double edge = 0;
    // Sums the differences across the pixel along a row, a column and both diagonals. In row 1
    // they are 4, 12, 16 and 8, so the edge is 40 / 255.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
      edge += std::abs(grey(x + dx, y + dy) - grey(x - dx, y - dy));
    }
    // The wave runs from 0 at the animation factor to 4 at a quarter of the width from it.
    return edge * std::pow(2 * std::sin(2 * std::numbers::pi * offset), 2);
  });
}

TEST_F(EffectTest, LiteColoursABand) {
  draw(Options::FxMode::TrackingLite, "trackingLite");
  expectMix([](int x, int y, double offset) {
    // The band ends where 500 * offset * offset reaches 2, at an offset of about 0.063 or two
    // pixels. Here that leaves columns 8 to 11 coloured.
    return (1 - grey(x, y)) * std::max(2 - 500 * offset * offset, 0.0);
  });
}

}  // namespace
}  // namespace core::rendering::opengl::shaders
