#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "core/model/Texture.h"
#include "core/rendering/opengl/GLName.h"
#include "ostrium/geom/Transform.h"
#include "testkit/GLTest.h"
#include "testkit/LowestFreeNames.h"
#include "testkit/Stage.h"

namespace core::rendering::opengl {
namespace {

using testkit::IsRgb;

// An app that deletes, in a loader context of the group or behind the cache's back, a name that
// a context of the engine still has bound: on a driver that hands the lowest free number out, the
// engine's next object of that kind gets it, and its first bind must reach GL.
class NewNameTest : public testkit::GLTest {
 protected:
  NewNameTest() : GLTest(8, 8), loader(1, 1, &canvas->surface) {}

  /// Makes an object of the app's in the loader context, and gives its number.
  GLuint makeInLoader(void (*generate)(GLsizei, GLuint*), void (*bind)(GLuint)) {
    loader.makeCurrent();
    GLuint name = 0;
    generate(1, &name);
    bind(name);
    bind(0);
    glFinish();
    canvas->surface.makeCurrent();
    return name;
  }

  void deleteInLoader(void (*remove)(GLsizei, const GLuint*), GLuint name) {
    loader.makeCurrent();
    remove(1, &name);
    glFinish();
    canvas->surface.makeCurrent();
  }

  host::GLSurface loader;
};

void bindTexture2D(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
}

struct Kind {
  const char* name;
  GLName::Kind kind;
  void (*generate)(GLsizei, GLuint*);
  void (*remove)(GLsizei, const GLuint*);
  GLboolean (*isName)(GLuint);
  /// Binds in the real context that is current.
  void (*bindInGL)(GLuint);
  /// Binds through the cache of the current context.
  void (*bind)(GLContext&, GLuint);
};

const Kind kKinds[] = {
    {"texture", GLName::Kind::Texture, glGenTextures, glDeleteTextures, glIsTexture, bindTexture2D,
     [](GLContext& context, GLuint name) {
       context.bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, name);
     }},
    {"buffer", GLName::Kind::Buffer, glGenBuffers, glDeleteBuffers, glIsBuffer,
     [](GLuint name) { glBindBuffer(GL_ARRAY_BUFFER, name); },
     [](GLContext& context, GLuint name) { context.bindBuffer(GL_ARRAY_BUFFER, name); }},
    {"renderbuffer", GLName::Kind::Renderbuffer, glGenRenderbuffers, glDeleteRenderbuffers,
     glIsRenderbuffer, [](GLuint name) { glBindRenderbuffer(GL_RENDERBUFFER, name); },
     [](GLContext& context, GLuint name) { context.bindRenderbuffer(name); }},
};

TEST_F(NewNameTest, ANumberDeletedInALoaderContextWhileBoundHereIsBoundAnewWhenTheEngineGetsIt) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const GLuint apps = makeInLoader(kind.generate, kind.bindInGL);
    kind.bind(*context(), apps);
    deleteInLoader(kind.remove, apps);

    GLName engines = GLName::generate(kind.kind);
    ASSERT_EQ(engines.get(), apps) << "the stand-in hands the lowest free number out";
    kind.bind(*context(), engines.get());
    // GL ES makes the object at its first bind: one that the cache skipped is none.
    EXPECT_TRUE(kind.isName(engines.get()));
    kind.bind(*context(), 0);
  }
}

// Framebuffers are the context's own: the app deletes one in the view's context behind the cache,
// and GL unbinds it there.
TEST_F(NewNameTest, AFramebufferDeletedBehindTheCacheIsBoundAnewWhenTheEngineGetsItsNumber) {
  GLuint apps = 0;
  glGenFramebuffers(1, &apps);
  context()->bindFramebuffer(apps);
  glDeleteFramebuffers(1, &apps);

  GLName engines = GLName::generate(GLName::Kind::Framebuffer);
  ASSERT_EQ(engines.get(), apps);
  context()->bindFramebuffer(engines.get());
  EXPECT_TRUE(glIsFramebuffer(engines.get()));
  context()->bindFramebuffer(0);
}

// As the app's picture bound with glBindTextureInContext: the engine's next picture, on the right,
// must show at every frame, while another one on the left takes unit 0 between them.
TEST_F(NewNameTest, ThePictureThatGetsTheNumberOfTheAppsDeletedTextureShowsAtEveryFrame) {
  constexpr int kFrames = 10;
  const auto picture = [](unsigned char red, unsigned char green, unsigned char blue) {
    auto image = std::make_shared<util::ImageData>();
    unsigned char pixel[] = {red, green, blue};
    image->assign(1, 1, util::PixelFormat::RGB888, pixel, true);
    model::MaterialBase material;
    material.texture_ = std::make_shared<model::Texture>(std::move(image));
    return material;
  };
  testkit::Stage stage;
  stage.add(stage.quad(picture(255, 0, 0), 1, 2), zembrit::geom::translationMatrix(-0.5f, 0, 0));
  stage.renderer.render(0);

  const GLuint apps = makeInLoader(glGenTextures, bindTexture2D);
  context()->bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, apps);
  deleteInLoader(glDeleteTextures, apps);

  stage.add(stage.quad(picture(0, 0, 255), 1, 2), zembrit::geom::translationMatrix(0.5f, 0, 0));
  int shown = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    stage.renderer.render(frame + 1);
    if (testing::Matches(IsRgb(0, 0, 255))(pixel(6, 4))) ++shown;
    EXPECT_THAT(pixel(1, 4), IsRgb(255, 0, 0));
  }
  EXPECT_EQ(shown, kFrames);
  EXPECT_GT(testkit::lowestFreeNamesHandedOut(), 0);
}

}  // namespace
}  // namespace core::rendering::opengl
