/*
 * Uploads pictures and checks what the driver then shows, by drawing them on the canvas and
 * reading pixels back, or by asking GL for its state and errors. Pictures made of one repeated
 * pixel let a single expected colour hold for the whole canvas, whatever their size. Several tests
 * put many uploads through one Texture, because its storage and its need for an alpha test can
 * outlive an upload and must suit the next.
 */
#include "core/rendering/opengl/Framebuffer.h"
#include "core/rendering/opengl/TexturePixels.h"
#include "host/LogHistory.h"
#include "rendering/opengl/DrawingTest.h"
#include "testkit/Matchers.h"

namespace core::rendering::opengl {
namespace {

using testkit::IsRgb;
using testkit::IsRgba;
using TextureTest = testkit::GLTest;
using FramebufferTest = testkit::GLTest;
using enum util::PixelFormat;

// pixel holds the bytes in memory order and shown the RGBA they are drawn as. hasAlpha is what the
// texture reports: X8X8 and X8X8X8X8 show their last byte as alpha and still report none.
struct FormatCase {
  util::PixelFormat format;
  Bytes pixel;
  host::Rgba shown;
  bool hasAlpha;
};

// Two-byte formats have the low byte first: RGB565 {0x1F, 0x84} is 0x841F, red 16 of 31, green 32
// of 63 and blue 31 of 31, which gives 132, 130, 255.
const FormatCase kFormats[] = {{RGBA8888, {10, 90, 200, 40}, {10, 90, 200, 40}, true},
                               {RGB888, {10, 90, 200}, {10, 90, 200, 255}, false},
                               {RGB565, {0x1F, 0x84}, {132, 130, 255, 255}, false},
                               {RGBA4444, {0x38, 0xF1}, {255, 17, 51, 136}, true},
                               {A8, {90}, {0, 0, 0, 90}, true},
                               {LA88, {90, 40}, {90, 90, 90, 40}, true},
                               {BGRA8888, {10, 90, 200, 40}, {200, 90, 10, 40}, true},
                               {X8, {90}, {90, 90, 90, 255}, false},
                               {X8X8, {90, 0}, {90, 90, 90, 0}, false},
                               {X8X8X8, {10, 90, 200}, {10, 90, 200, 255}, false},
                               {X8X8X8X8, {10, 90, 200, 0}, {10, 90, 200, 0}, false}};

util::ImageData filled(int width, int height, util::PixelFormat format, const Bytes& pixel) {
  Bytes bytes;
  for (int i = 0; i < width * height; ++i) bytes.insert(bytes.end(), pixel.begin(), pixel.end());
  return imageOf(width, height, format, bytes);
}

/// One texture takes them all in turn, in rows that are no multiple of four bytes.
void expectEveryFormatShows(Texture& texture, const host::GLSurface& surface) {
  for (const auto& [format, pixel, shown, hasAlpha] : kFormats) {
    SCOPED_TRACE(static_cast<int>(format));
    texture.upload(filled(5, 3, format, pixel));
    show(texture);
    EXPECT_THAT(surface.readPixels(),
                testing::Each(IsRgba(shown[0], shown[1], shown[2], shown[3])));
    EXPECT_EQ(texture.hasAlpha(), hasAlpha);
    EXPECT_FALSE(texture.needsAlphaTest());
  }
}

TEST_F(TextureTest, ShowsEveryFormat) {
  Texture texture;
  expectEveryFormatShows(texture, canvas->surface);
  EXPECT_EQ(testkit::glInteger(GL_UNPACK_ALIGNMENT), 4);
}

TEST(TextureWithoutNpot, RepeatingPicturesAreScaledSoThatTheyStillShow) {
  testkit::withoutGLExtension("GL_OES_texture_npot", [](testkit::GLCanvas& canvas) {
    Texture repeating(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    expectEveryFormatShows(repeating, canvas.surface);
    EXPECT_EQ(repeating.width(), 5);

    // The storage is 4 x 4 when it takes that much and no more.
    const auto takes = [](int width, int height) {
      // Probes the texture that is bound, so it has to follow an upload(). A region beyond the
      // storage raises an error, which glGetError() also clears for the next probe.
      const Bytes pixels(100);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                      pixels.data());
      return glGetError() == GL_NO_ERROR;
    };
    Texture repeatsInS(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE), clamped;
    repeatsInS.upload(filled(4, 3, X8, {90}));
    EXPECT_TRUE(takes(4, 4) && !takes(5, 4) && !takes(4, 5));
    // A phone takes a clamped picture of any size. Mesa refuses it, which shows it was not scaled.
    clamped.upload(filled(4, 3, X8, {90}));
    EXPECT_EQ(glGetError(), GLenum{GL_INVALID_VALUE});
  });
}

TEST(TexturePixels, SidesGoToTheNearestPowerOfTwo) {
  const auto resized = [](int width, int height) {
    const auto image = resizedToPowersOfTwo(filled(width, height, X8, {0}));
    // (0, 0) stands for no result, given when both sides are powers of two already. A tie goes up:
    // 384 lies midway between 256 and 512 and becomes 512, while 383 becomes 256.
    return image ? std::pair(image->width, image->height) : std::pair(0, 0);
  };
  EXPECT_EQ(resized(300, 200), std::pair(256, 256));
  EXPECT_EQ(resized(384, 1), std::pair(512, 1));
  EXPECT_EQ(resized(64, 383), std::pair(64, 256));
  EXPECT_EQ(resized(64, 2), std::pair(0, 0));
}

TEST(TexturePixels, PackedPixelsAreMixedChannelByChannel) {
  // Pure green, whose bits lie in both bytes, beside black.
  const auto image = resizedToPowersOfTwo(imageOf(3, 1, RGB565, {0xE0, 0x07, 0, 0, 0xE0, 0x07}));
  const unsigned mixed = image->data[2] | image->data[3] << 8;
  // No red or blue may appear. Halving the two bytes separately would turn 0x07E0 into 0x0370,
  // whose bit 0x0010 belongs to blue.
  EXPECT_EQ(mixed & 0xF81F, 0u);
  EXPECT_THAT(mixed >> 5, testing::AllOf(testing::Gt(5u), testing::Lt(40u)));
}

TEST_F(TextureTest, AlphaBelowThreeAsksForTheAlphaTestUntilOpaquePixelsCome) {
  struct Case {
    util::PixelFormat format;
    Bytes faint;
    std::size_t alphaByte;
  };
  const Case cases[] = {{RGBA8888, {0, 0, 0, 3}, 3},
                        {BGRA8888, {0, 0, 0, 3}, 3},
                        {LA88, {0, 3}, 1},
                        {A8, {3}, 0},
                        {RGBA4444, {3, 0}, 0}};
  for (const auto& [format, faint, alphaByte] : cases) {
    SCOPED_TRACE(static_cast<int>(format));
    Texture texture;
    const util::ImageData whole = filled(100, 50, format, faint);
    texture.upload(whole);
    EXPECT_FALSE(texture.needsAlphaTest());

    util::ImageData holed = whole.clone(true);
    // Lowers the alpha of the last pixel alone, so a scan that stops early would miss it. For
    // RGBA8888 that is byte 20000 - 4 + 3 = 19999.
    holed.data[holed.byteCount() - faint.size() + alphaByte] = 2;
    texture.upload(holed);
    // Neither a picture with alpha 3 throughout nor an image given just a size and format
    // withdraws the alpha test; the opaque picture below does.
    texture.upload(whole);
    texture.upload({4, 4, RGB888});
    EXPECT_TRUE(texture.needsAlphaTest() && texture.hasAlpha());
    texture.upload(fourColors());
    EXPECT_FALSE(texture.needsAlphaTest() || texture.hasAlpha());
  }
}

TEST_F(TextureTest, ShowsTheNewestPictureWhateverItsSizeOrContext) {
  Texture texture;
  for (const int side : {1, 2, 4}) {
    texture.upload(filled(side, side, RGB888, {9, 9, 9}));
    texture.upload(fourColors());
    show(texture);
    expectFourColors(canvas->surface);
  }
  recreateSurface();
  // In the new context this texture can get the number that the lost one had, so the next upload
  // to texture must not write into it.
  Texture namesake;
  namesake.upload(filled(2, 2, RGB888, {9, 9, 9}));
  texture.upload(fourColors());
  show(texture);
  expectFourColors(canvas->surface);
  show(namesake);
  EXPECT_THAT(pixel(0, 0), IsRgb(9, 9, 9));
}

TEST_F(TextureTest, RefusesEmptySizesAndCameraFormats) {
  Texture texture;
  EXPECT_THAT(
      [&] {
        // The size is checked before the format: a zero width throws, though an unsupported format
        // alone is just logged.
        texture.upload({0, 4, YUV422Planar});
      },
      testkit::FailsWith("Unable to create texture with invalid dimensions (width or height 0)"));
  zembrit::setLogLevel(2);
  host::takeLogLines();
  texture.upload({4, 4, YUV422Planar});
  texture.allocate(4, 4, None);
  EXPECT_THAT(host::takeLogLines(),
              testing::ElementsAre("E/Ostrium: Unable to select OpenGL pixel format (7)",
                                   "E/Ostrium: Unable to select OpenGL pixel format (-1)"));
}

TEST_F(TextureTest, RecordsPowersOfTwoWhenAskedTo) {
  Texture texture;
  texture.setNonPowerOfTwoAllowed(false);
  texture.allocate(300, 200, RGBA8888);
  // Rounds up so that the picture fits: 300 goes to 512, not to the nearer 256. The scales are the
  // used shares, 300 / 512 and 200 / 256.
  EXPECT_EQ(std::pair(texture.width(), texture.height()), std::pair(512, 256));
  EXPECT_EQ(std::pair(texture.coordinateScaleS(), texture.coordinateScaleT()),
            std::pair(0.5859375f, 0.78125f));
  EXPECT_TRUE(texture.hasAlpha());
  texture.setNonPowerOfTwoAllowed(true);
  EXPECT_EQ(std::pair(texture.width(), texture.coordinateScaleS()), std::pair(512, 1.0f));
}

TEST_F(TextureTest, MipmapsAndTheMinificationFilterFollowEachOther) {
  // Of each four columns only the outer two are white; plain filtering samples between the inner.
  util::ImageData stripes = filled(8, 32, RGBA8888, {255, 0, 0, 255});
  // Reads each row of 8 four-byte pixels as 32 single bytes. With four columns to a canvas pixel,
  // mipmaps average 255, 0, 0, 255 to 127.5, seen as 128, while plain filtering finds black.
  stripes.width = 32;
  stripes.format = X8;
  const auto greyWith = [&](auto setUp) {
    Texture texture;
    setUp(texture);
    texture.upload(stripes);
    show(texture);
    return pixel(3, 3);
  };
  EXPECT_THAT(greyWith([](Texture& t) { t.setMipmapsEnabled(true); }), IsRgb(128, 128, 128));
  EXPECT_THAT(greyWith([](Texture& t) { t.setMinFilter(GL_LINEAR_MIPMAP_NEAREST); }),
              IsRgb(128, 128, 128));
  EXPECT_THAT(greyWith([](Texture& t) {
                t.setMinFilter(GL_NEAREST_MIPMAP_NEAREST);
                t.setMipmapsEnabled(false);
              }),
              IsRgba(0, 0, 0, 255));
  Texture texture(GL_NEAREST, GL_NEAREST);
  texture.setMipmapsEnabled(true);
  texture.setMipmapsEnabled(false);
  texture.upload(stripes);
  GLint filter = 0;
  // Reads the texture left bound by upload(). Switching mipmaps on and off ends with GL_LINEAR,
  // not with the GL_NEAREST given at first.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(FramebufferTest, WhatIsDrawnLandsInTheAttachedTexture) {
  Texture target;
  target.upload({8, 8, X8X8X8});
  Framebuffer framebuffer(target, GL_COLOR_ATTACHMENT0);
  ASSERT_EQ(framebuffer.status(), GLenum{GL_FRAMEBUFFER_COMPLETE});
  canvas->clear(util::colors::cyan);
  // The clear went to the attached texture, so the canvas is still black. Unbinding next lets
  // show() draw on the canvas and not into the texture it samples.
  EXPECT_THAT(pixel(1, 1), IsRgb(0, 0, 0));
  Framebuffer::unbind();
  show(target);
  EXPECT_THAT(pixel(1, 1), IsRgb(0, 255, 255));

  framebuffer.detachTexture(GL_COLOR_ATTACHMENT0);
  EXPECT_NE(framebuffer.status(), GLenum{GL_FRAMEBUFFER_COMPLETE});
  const Renderbuffer renderbuffer;
  // glRenderbufferStorage() acts on the bound renderbuffer, and without storage the attachment
  // would stay incomplete.
  renderbuffer.bind();
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, 8, 8);
  framebuffer.attachRenderbuffer(renderbuffer, GL_COLOR_ATTACHMENT0);
  EXPECT_EQ(framebuffer.status(), GLenum{GL_FRAMEBUFFER_COMPLETE});
  framebuffer.detachRenderbuffer(GL_COLOR_ATTACHMENT0);
  EXPECT_NE(framebuffer.status(), GLenum{GL_FRAMEBUFFER_COMPLETE});
}

}  // namespace
}  // namespace core::rendering::opengl
