/*
 * Drops GL objects under their own context, under another one and under none, then asks the driver
 * with glIsBuffer() or glIsFramebuffer() what still exists. A name that cannot be deleted on the
 * spot waits until its context runs pending tasks or is made current again. A fresh context can
 * hand out the same numbers again, so two tests first assert that two objects share a number,
 * without which their later checks would prove nothing.
 */
#include <thread>

#include "core/rendering/opengl/GLName.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"

namespace core::rendering::opengl {
namespace {

using GLNameTest = testkit::GLTest;
using VertexBufferObjectTest = testkit::GLTest;

std::unique_ptr<VertexBufferObject> makeBuffer() {
  return std::make_unique<VertexBufferObject>(nullptr, 16, GL_ARRAY_BUFFER, GL_STATIC_DRAW);
}

TEST_F(GLNameTest, IsDeletedAtOnceOnItsThreadAndByATaskFromAnyOther) {
  auto here = makeBuffer(), noContext = makeBuffer(), otherContext = makeBuffer();
  const GLuint names[] = {here->name(), noContext->name(), otherContext->name()};
  here.reset();
  std::thread([&] {
    noContext.reset();
    testkit::GLCanvas unrelated;
    const std::array own{makeBuffer(), makeBuffer(), makeBuffer()};
    // Three buffers are made so that the third gets the number of otherContext's buffer; a
    // deletion by number in this context would then hit own[2].
    ASSERT_EQ(own[2]->name(), names[2]);
    otherContext.reset();
    EXPECT_TRUE(glIsBuffer(names[2]));
  }).join();
  EXPECT_FALSE(glIsBuffer(names[0]));
  EXPECT_TRUE(glIsBuffer(names[1]) && glIsBuffer(names[2]));
  context()->runPendingTasks();
  EXPECT_FALSE(glIsBuffer(names[1]) || glIsBuffer(names[2]));
}

TEST_F(GLNameTest, ALostNameDoesNotTouchItsNamesakeInTheNextContext) {
  auto dropped = makeBuffer(), refilled = makeBuffer();
  EXPECT_FALSE(dropped->isLost());
  recreateSurface();
  const std::array namesakes{makeBuffer(), makeBuffer()};
  ASSERT_EQ(namesakes[0]->name(), dropped->name());
  ASSERT_EQ(namesakes[1]->name(), refilled->name());
  EXPECT_TRUE(dropped->isLost());

  dropped.reset();
  // refilled lost its buffer with the old context, so setData() has to generate a new name instead
  // of filling namesakes[1].
  refilled->setData(nullptr, 4);
  context()->runPendingTasks();
  EXPECT_TRUE(glIsBuffer(namesakes[0]->name()));
  EXPECT_NE(refilled->name(), namesakes[1]->name());
  EXPECT_FALSE(refilled->isLost());
}

TEST_F(GLNameTest, AShareGroupKeepsBuffersAliveButNotFramebuffers) {
  context()->clearCurrent(false);
  auto maker = std::make_shared<GLContext>(context()->shareGroup());
  maker->setCurrent(false);
  auto buffer = makeBuffer();
  GLName framebuffer = GLName::generate(GLName::Kind::Framebuffer);
  const GLName kept = GLName::generate(GLName::Kind::Framebuffer);
  const GLuint bufferName = buffer->name(), framebufferName = framebuffer.get();
  // A generated framebuffer name counts for glIsFramebuffer() once it has been bound.
  maker->bindFramebuffer(framebufferName);
  maker->clearCurrent(false);

  context()->setCurrent(false);
  framebuffer.reset();
  context()->clearCurrent(true);
  EXPECT_TRUE(glIsFramebuffer(framebufferName));
  maker->setCurrent(true);
  EXPECT_FALSE(glIsFramebuffer(framebufferName));

  maker.reset();
  context()->setCurrent(false);
  EXPECT_TRUE(kept.isLost());
  EXPECT_FALSE(buffer->isLost());
  buffer.reset();
  EXPECT_FALSE(glIsBuffer(bufferName));
}

TEST_F(VertexBufferObjectTest, RefusesUpdatesBeyondItsSize) {
  const char bytes[17] = {};
  const auto buffer = makeBuffer();
  buffer->unbind();
  buffer->updateData(0, bytes, 16);
  EXPECT_EQ(testkit::glInteger(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer->name()));
  const auto exceeds = testkit::FailsWith(
      "core::rendering::opengl::VertexBufferObject::updateData(): size exceeded");
  EXPECT_THAT([&] { buffer->updateData(0, bytes, 17); }, exceeds);
  // SIZE_MAX + 2 wraps round to 1, so a check of the plain sum against 16 would let this through.
  EXPECT_THAT([&] { buffer->updateData(SIZE_MAX, bytes, 2); }, exceeds);
}

}  // namespace
}  // namespace core::rendering::opengl
