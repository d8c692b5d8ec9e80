/*
 * Renders one square with a changing material over a blue canvas and checks the colour read back,
 * so blending, lighting, textures and culling are tested through real shaders. The fixture holds
 * the material, matrices and timestamp that tests change between draws; a draw picks the program,
 * applies the material to it and reads one pixel. Other tests draw nothing and check sort keys,
 * the texture uploader, shader linking or the merging of material overrides.
 */
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "core/model/AnimatedTexture.h"
#include "core/rendering/opengl/MaterialOverrides.h"
#include "core/rendering/opengl/ModelTextureUploader.h"
#include "core/rendering/opengl/RenderingMaterial.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/scenegraph/Projection.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/geom/Transform.h"
#include "rendering/opengl/DrawingTest.h"
#include "testkit/Matchers.h"

namespace core::rendering::opengl {
namespace {

using namespace scenegraph::modifiers;
using Eigen::Matrix4f;
using model::BlendMode;
using model::LightingMode;
using model::MaterialBase;
using testing::ElementsAre;
using testkit::IsRgb;
using enum util::PixelFormat;
namespace colors = util::colors;

Matrix4f placed(float z, float turnAboutY = 0) {
  using namespace zembrit::geom;
  return rigidTransform(axisRotation(Axis::Y, turnAboutY), {0, 0, z});
}

model::Texture pictureOf(util::ImageData image) {
  return model::Texture(std::make_shared<util::ImageData>(std::move(image)));
}

std::shared_ptr<model::Texture> textureOf(util::ImageData image) {
  return std::make_shared<model::Texture>(pictureOf(std::move(image)));
}

/// Like a video: a model texture by one base and an external GL texture by the other.
struct ModelSide : model::TextureBase {};
struct ExternalTexture : ModelSide, TextureBase {
  int width() const override { return 1; }
  int height() const override { return 1; }
  GLuint name() const override { return 77; }
  GLenum textureTarget() const override { return GL_TEXTURE_EXTERNAL_OES; }
  bool hasAlpha() const override { return split; }
  bool hasSplitAlpha() const override { return split; }
  bool split = false;
};

class RenderingMaterialTest : public testkit::GLTest {
 protected:
  /// Draws the square over blue, and returns a pixel near the middle.
  host::Rgba draw(const RenderingMaterial& rendering, float opacity = 1, float brightness = 1) {
    canvas->clear(colors::blue);
    const VertexBufferObject square(kSquare, sizeof kSquare, GL_ARRAY_BUFFER, GL_STATIC_DRAW);
    const auto program = rendering.shaderProgram(manager, timestamp);
    // Eight floats a vertex: position at byte 0, normal at 12, texture coordinates at 24, so the
    // stride is 32.
    rendering.apply({.stride = 32, .normal = 12, .textureCoord = 24}, timestamp, projection,
                    view * world, view, *context(), *program, opacity, brightness);
    program->setBillboardSize({0.5f, 0.25f, 0, 0});
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return pixel(3, 3);
  }

  host::Rgba draw(float opacity = 1, float brightness = 1) {
    // Builds a new RenderingMaterial for each call, so changes to material count at once. A test
    // of what is kept between draws has to hold one itself.
    return draw(RenderingMaterial(material), opacity, brightness);
  }

  void light(LightingMode mode, const util::Color& ambient, const util::Color& diffuse,
             const util::Color& specular) {
    material.lightingMode_ = mode;
    material.ambient_ = ambient;
    material.diffuse_ = diffuse;
    material.specular_ = specular;
  }

  MaterialBase material;
  Matrix4f projection = utils::ortho(-1, 1, -1, 1, 0, 1000);
  Matrix4f view = Matrix4f::Identity();
  Matrix4f world = placed(-500);
  std::uint64_t timestamp = 1;
  shaders::GenericShaderManager manager;
};

TEST_F(RenderingMaterialTest, OpacityFadesBothBlendModesAlike) {
  material.diffuse_ = colors::red;
  for (const BlendMode mode : {BlendMode::Alpha, BlendMode::Premultiplied}) {
    material.blendMode_ = mode;
    // 0.5 * 255 is 127.5, seen as 128 red over 127 blue. Brightness, below, darkens the colour but
    // still hides the blue.
    EXPECT_THAT(draw(0.5f), IsRgb(128, 0, 127));
    EXPECT_THAT(draw(0), IsRgb(0, 0, 255));
    EXPECT_THAT(draw(1, 0.25f), IsRgb(64, 0, 0));
  }
  // The loop leaves Premultiplied set, so the red of 0.5 is added as it stands to half the blue.
  // Alpha blending would multiply it by 0.5 again and give 64.
  material.diffuse_ = {0.5f, 0, 0, 0.5f};
  EXPECT_THAT(draw(), IsRgb(128, 0, 127));
  material.useBlending_ = false;
  EXPECT_THAT(draw(), IsRgb(128, 0, 0));
}

TEST_F(RenderingMaterialTest, AnInvisibleSolidWritesOnlyDepthAndBacksAreCulled) {
  context()->setDepthTestEnabled(true);
  material.useBlending_ = false;
  material.setOpacity(0.005f);
  EXPECT_THAT(draw(), IsRgb(0, 0, 255));
  // The invisible draw leaves colour writes off. Without this, the next picture could not show
  // whatever its depth, and the blue found below would prove nothing about the depth buffer.
  context()->colorMask(true, true, true, true);
  Texture atSameDepth;
  atSameDepth.upload(fourColors());
  show(atSameDepth);
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 0, 255));

  material.setOpacity(1);
  // 3 radians are about 172 degrees, which turns the back to the viewer.
  world = placed(-500, 3);
  EXPECT_THAT(draw(), IsRgb(0, 0, 255));
  material.doubleSided_ = true;
  EXPECT_THAT(draw(), IsRgb(255, 255, 255));
}

TEST_F(RenderingMaterialTest, ADirectionalLightAddsAmbientDiffuseAndSpecular) {
  light(LightingMode::Directional, {0.2f, 0.2f, 0.2f, 1}, {0.5f, 0.25f, 0, 1}, colors::black);
  // Ambient counts by half here: red is 0.5 + 0.2 / 2 = 0.6, or 153, and blue, with no diffuse
  // part, is 0.1, or 26.
  EXPECT_THAT(draw(), IsRgb(153, 89, 26));
  EXPECT_THAT(draw(1, 0.5f), IsRgb(76, 45, 13));

  // At 60 degrees the cosine is a half, however the model is scaled.
  light(LightingMode::Directional, colors::black, colors::red, colors::green);
  material.shininess_ = 2;
  // The 7 stretches z alone, so a normal not brought back to length 1 would change the result.
  // Diffuse red is 0.5, or 128; green is 0.5 to the power of the shininess: 0.25, or 64, for 2,
  // and 1, or 255, for 0.
  world = placed(-500, 1.0471976f) * Eigen::Vector4f(1, 1, 7, 1).asDiagonal();
  EXPECT_THAT(draw(), IsRgb(128, 64, 0));
  material.shininess_ = 0;
  EXPECT_THAT(draw(), IsRgb(128, 255, 0));
}

TEST_F(RenderingMaterialTest, APointLightStandsInTheWorldAndFadesBeyondItsRadius) {
  light(LightingMode::Point, colors::black, colors::red, colors::green);
  // The view pushes the square to 139 from the viewer while it stays at z = -39 in the world. The
  // radius of 50 set below lights it fully, which it would not if distance were measured from the
  // viewer.
  view = placed(-100);
  world = placed(-39);
  EXPECT_THAT(draw(), IsRgb(0.2471 * 255, 0.2471 * 255, 0));
  context()->setLight0Radius(50);
  EXPECT_THAT(draw(), IsRgb(255, 255, 0));
}

TEST_F(RenderingMaterialTest, ABillboardFacesTheViewerTexturedOrNot) {
  material.billboard_ = true;
  world = placed(-500, 2);
  draw();
  const auto pixels = canvas->surface.readPixels();
  // Turned by 2 radians, a plain square would show its back and be culled. The billboard size is
  // measured from the centre, so 0.5 by 0.25 covers columns 2 to 5 and rows 3 and 4 of the 8 by 8
  // canvas.
  EXPECT_EQ(std::ranges::count(pixels, host::Rgba{255, 255, 255, 255}), 4 * 2);

  material.texture_ = textureOf(fourColors());
  draw();
  EXPECT_THAT(pixel(2, 3), IsRgb(255, 0, 0));
  EXPECT_THAT(pixel(5, 4), IsRgb(255, 255, 255));
}

TEST_F(RenderingMaterialTest, AModelTextureIsUploadedAgainForANewSurface) {
  material.texture_ = textureOf(fourColors());
  const RenderingMaterial rendering(material);
  draw(rendering);
  expectFourColors(canvas->surface);
  recreateSurface();
  // The same RenderingMaterial is used again on purpose: what it uploaded is gone with the old
  // surface, and it has to notice.
  draw(rendering);
  expectFourColors(canvas->surface);
}

TEST_F(RenderingMaterialTest, AModelTextureBringsItsSamplingWishes) {
  const auto texture = textureOf(fourColors());
  texture->repeatS_ = true;
  material.texture_ = texture;
  draw();
  // The pixel lies 3/8 of a texel towards the column that wraps round.
  EXPECT_THAT(pixel(0, 0), IsRgb(255 * 0.625, 255 * 0.375, 0));
  texture->setMagFilter(model::Texture::Filter::Nearest);
  EXPECT_THAT(draw(), IsRgb(255, 0, 0));
}

TEST_F(RenderingMaterialTest, AnAnimationShowsEachFrameEvenOneWithoutAnImage) {
  const auto animation = std::make_shared<model::AnimatedTexture>();
  animation->addFrame(pictureOf(imageOf(1, 1, RGB888, {255, 0, 0})), 1);
  animation->addFrame(model::Texture(), 1);
  animation->addFrame(pictureOf(imageOf(1, 1, LA88, {255, 128})), 1);
  material.texture_ = animation;
  const RenderingMaterial rendering(material);
  EXPECT_THAT(draw(rendering), IsRgb(255, 0, 0));
  const GLuint name = rendering.getTexture(1)->name();
  EXPECT_EQ(rendering.getTexture(1000)->name(), name);
  // A frame of length 1 lasts 1000 steps of the timestamp, so 1 and 1000 fall in the first, 1001
  // in the second and 2001 in the third. The frame without an image covers the blue with black.
  timestamp = 1001;
  EXPECT_THAT(draw(rendering), IsRgb(0, 0, 0));
  timestamp = 2001;
  EXPECT_THAT(draw(rendering), IsRgb(128, 128, 255));
}

TEST_F(RenderingMaterialTest, TheUploaderNoticesANewPictureAtAnOldAddress) {
  struct Counter : ModelTextureUploader::Source {
    model::Texture* getTexture(std::uint64_t) override {
      ++calls;
      // Puts a wider picture at the same address, so comparing pointers cannot reveal the change.
      // The width tells how often the source was asked: once for both requests at timestamp 5,
      // again at 6.
      picture = pictureOf(imageOf(calls, 1, X8, Bytes(calls)));
      return &picture;
    }
    model::Texture picture;
    int calls = 0;
  };
  ModelTextureUploader uploader(std::make_shared<Counter>());
  EXPECT_EQ(uploader.getTexture(5)->width(), 1);
  EXPECT_EQ(uploader.getTexture(5)->width(), 1);
  EXPECT_EQ(uploader.getTexture(6)->width(), 2);
}

TEST_F(RenderingMaterialTest, AnExternalTextureBringsItsMatrixAndSplitAlpha) {
  const auto video = std::make_shared<ExternalTexture>();
  const host::Rgba green{0, 255, 0, 255}, quarter{64, 0, 0, 255};
  const host::Rgba frame[] = {green, green, quarter, quarter};
  host::fillExternalTexture(video->name(), 4, 1, frame);
  material.texture_ = std::static_pointer_cast<ModelSide>(video);
  draw();
  EXPECT_THAT(pixel(0, 0), IsRgb(0, 255, 0));

  video->split = true;
  // One half of the frame gives the colour and the other the opacity: green at 64 / 255, about a
  // quarter, leaves 64 green and 191 blue.
  EXPECT_THAT(draw(), IsRgb(0, 64, 191));

  video->split = false;
  Matrix4f mirror = Matrix4f::Identity();
  // Turns s into 1 - s, so the leftmost pixel reads the right end of the frame.
  mirror.row(0) << -1, 0, 0, 1;
  video->setTextureMatrix(mirror);
  draw();
  EXPECT_THAT(pixel(0, 0), IsRgb(64, 0, 0));
}

TEST_F(RenderingMaterialTest, EveryKindOfMaterialHasAProgramThatLinks) {
  const auto video = std::make_shared<ExternalTexture>();
  video->split = true;
  video->setTextureMatrix(Matrix4f::Identity());
  const std::shared_ptr<model::TextureBase> textures[] = {
      nullptr, textureOf(fourColors()), std::static_pointer_cast<ModelSide>(video)};
  // Counts through 36 combinations as mixed digits. Kind 23, say, takes texture 23 % 3 = 2,
  // lighting 23 / 3 % 3 = 1, billboard 23 / 9 % 2 = 0 and alpha test 23 / 18 = 1.
  for (int kind = 0; kind < 3 * 3 * 2 * 2; ++kind) {
    material.texture_ = textures[kind % 3];
    material.lightingMode_ = static_cast<LightingMode>(kind / 3 % 3);
    material.billboard_ = kind / 9 % 2;
    Program::Options options = RenderingMaterial(material).shaderOptions(0);
    options.alphaTest = kind / 18;
    options.alphaFunc = Program::Options::AlphaFunc::Greater;
    EXPECT_TRUE(manager.program(options)->link()) << kind;
  }
}

TEST_F(RenderingMaterialTest, ATextureOfAnUnknownKindIsLeftOut) {
  struct Unknown : model::TextureBase {
    int width() const override { return 1; }
    int height() const override { return 1; }
  };
  material.texture_ = std::make_shared<Unknown>();
  EXPECT_THAT(draw(), IsRgb(255, 255, 255));
  EXPECT_THAT([&] { RenderingMaterial(material).getTexture(0); },
              testkit::FailsWith("core::rendering::opengl::RenderingMaterial::getTexture(): "
                                 "texture provider not initialized (i.e. material not loaded)"));
}

TEST_F(RenderingMaterialTest, TheRenderPassFollowsTransparency) {
  struct Case {
    void (*change)(MaterialBase&);
    float opacity;
    std::uint32_t pass;
  };
  // Pass 300 is for what counts as opaque, 400 for what has to be blended and 200 for invisible
  // solids. An item opacity below 0.99 asks for blending even with useBlending_ off, but in the
  // last case the material's own 0.005 wins over the item's 0.5.
  const Case cases[] = {
      {[](MaterialBase&) {}, 0.99f, 300},
      {[](MaterialBase& m) { m.useBlending_ = false; }, 0.989f, 400},
      {[](MaterialBase& m) { m.blendMode_ = BlendMode::Premultiplied; }, 1, 400},
      {[](MaterialBase& m) { m.specular_[3] = 0.998f; }, 1, 400},
      {[](MaterialBase& m) { m.texture_ = textureOf(fourColors()); }, 1, 300},
      {[](MaterialBase& m) { m.texture_ = textureOf(imageOf(1, 1, A8, {255})); }, 1, 400},
      {[](MaterialBase& m) { m.useBlending_ = false, m.setOpacity(0.01f); }, 1, 300},
      {[](MaterialBase& m) { m.useBlending_ = false, m.setOpacity(0.005f); }, 0.5f, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    MaterialBase changed;
    c.change(changed);
    const RenderingMaterial rendering(changed);
    scenegraph::FrameItem item;
    item.modifiers.add(std::make_shared<OpacityModifier>(c.opacity));
    EXPECT_EQ(rendering.sortKey({}, item, {}, nullptr).at(0), c.pass);
    item.modifiers.add(std::make_shared<RenderPassModifier>(250));
    EXPECT_EQ(rendering.sortKey({}, item, {}, nullptr).at(0), 250u);
  }
}

TEST_F(RenderingMaterialTest, TheSortKeyHasDepthOnlyForBlendingOutsideDepthGroups) {
  scenegraph::FrameParameters parameters;
  parameters.projectionMatrix = utils::ortho(-1, 1, -1, 1, 0, 1024);
  parameters.viewMatrix = placed(-256);
  scenegraph::FrameItem item;
  item.world = placed(-512);
  material.diffuse_ = colors::red;
  const auto program = manager.program({});
  const auto keyFor = [&](const scenegraph::AABB& box) {
    const SortKey key = RenderingMaterial(material).sortKey(parameters, item, box, program.get());
    return std::array{key.at(1), key.at(2), key.at(3), key.at(4)};
  };
  // View and world add up to z = -768, a depth of 768 / 1024 = 0.75, and the key is the remaining
  // quarter of 2^32, so farther items get smaller keys. The box centred at z = 256 brings the
  // depth to 0.5 and the key to 2^31.
  EXPECT_THAT(keyFor({}), ElementsAre(0, 1u << 30, program->serial(), 0xFFFF0000));
  EXPECT_EQ(keyFor({{0, 0, 0}, {1, 1, 512}})[1], 1u << 31);
  material.useBlending_ = false;
  EXPECT_EQ(keyFor({})[1], 0u);
  material.useBlending_ = true;
  item.modifiers.add(std::make_shared<DepthGroupModifier>(5));
  EXPECT_THAT(keyFor({}), ElementsAre(0, 0, program->serial(), 0xFFFF0000));
}

TEST(MaterialOverrides, LaterOnesWinFieldByFieldAndOpacityWinsOverColours) {
  MaterialModifier outer("m"), inner("m");
  MaterialOverride merged;
  MaterialBase material;
  material.ambient_ = colors::blue;
  material.texture_ = std::make_shared<model::Texture>();
  EXPECT_FALSE(mergeMaterialOverride(outer.value(), merged));
  EXPECT_FALSE(applyMaterialOverride(merged, material));

  outer.setDiffuseColor(colors::red);
  outer.setShininess(3);
  outer.setUseLighting(true);
  inner.setShininess(9);
  inner.setOpacity(0.25f);
  inner.setUseBlending(false);
  // A null texture is a value to set, unlike a texture left alone, so it takes away the material's
  // own.
  inner.setTexture(nullptr);
  EXPECT_TRUE(mergeMaterialOverride(outer.value(), merged));
  EXPECT_TRUE(mergeMaterialOverride(inner.value(), merged));
  EXPECT_TRUE(applyMaterialOverride(merged, material));
  // Opacity replaces the alpha even of the ambient colour, which neither modifier set.
  EXPECT_THAT(material.ambient_, ElementsAre(0, 0, 1, 0.25));
  EXPECT_THAT(material.diffuse_, ElementsAre(1, 0, 0, 0.25));
  EXPECT_EQ(material.shininess_, 9);
  EXPECT_EQ(material.lightingMode_, LightingMode::Directional);
  EXPECT_FALSE(material.useBlending_);
  EXPECT_EQ(material.texture_, nullptr);
}

}  // namespace
}  // namespace core::rendering::opengl
