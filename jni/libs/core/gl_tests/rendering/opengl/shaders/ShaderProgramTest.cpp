/*
 * Checks how ShaderProgram builds, fails and describes vertex data, using a real GL context and
 * tiny shaders. Most tests add a vertex and a fragment shader to a fresh program, link it and look
 * at the state that follows, including a second attempt after failure. The last test needs no
 * program: it sets attribute pointers through static functions and reads them back from GL.
 */
#include <functional>

#include "core/rendering/opengl/shaders/ShaderProgram.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"

namespace core::rendering::opengl::shaders {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;
using testkit::FailsWith;
using ShaderProgramTest = testkit::GLTest;

// Adds up all four attributes because a linker may drop unused ones, and their locations would
// then be -1. They are declared in the reverse of their location order, so that order cannot come
// from the declarations.
const Shader kVertex(Shader::Type::Vertex, R"(
    attribute vec4 in_Color, in_Normal, in_TexCoord, in_Vertex;
    void main() { gl_Position = in_Color + in_Normal + in_TexCoord + in_Vertex; })",
                     "sum");

// GLSL ES has no default float precision in fragment shaders, so the declarations passed in must
// name one, such as lowp.
Shader fragment(const std::string& declarations, const std::string& color) {
  return {Shader::Type::Fragment, declarations + "void main() { gl_FragColor = " + color + "; }",
          "flat"};
}

TEST_F(ShaderProgramTest, LinksWithFixedAttributesAndFreesItsShaders) {
  const auto shared = std::make_shared<Shader>(kVertex);
  // The second program finds the shared shader freed by the first one's link, so it has to compile
  // it again.
  for (int user = 0; user < 2; ++user) {
    ShaderProgram program;
    program.addShader(shared);
    // Adding a shader twice must be harmless, though GL reports an error when the same shader is
    // attached twice.
    program.addShader(shared);
    program.addShader(fragment("uniform lowp vec4 tint;", "tint"));
    ASSERT_TRUE(program.link());
    EXPECT_FALSE(shared->isCompiled());
    EXPECT_TRUE(program.validate());
    int location = 0;
    for (const char* name : {"in_Vertex", "in_TexCoord", "in_Normal", "in_Color"}) {
      EXPECT_EQ(program.attributeLocation(name), location++);
    }
    EXPECT_TRUE(program.hasUniform("tint"));
    EXPECT_FALSE(program.hasUniform("in_Vertex"));
  }
}

TEST_F(ShaderProgramTest, AFailedBuildFailsEveryTime) {
  const std::pair<Shader, const char*> cases[] = {
      {fragment("", "nonsense"), "flat: Fragment shader compile log 0:"},
      {fragment("varying lowp vec4 unwritten;", "unwritten"), "error"}};
  for (const auto& [shader, complaint] : cases) {
    ShaderProgram program;
    program.addShader(kVertex);
    program.addShader(shader);
    // The second attempt shows that a failure leaves nothing behind that would make a later link()
    // seem to succeed.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THAT([&] { program.link(); },
                  ThrowsMessage<std::runtime_error>(StartsWith(complaint)));
      EXPECT_FALSE(program.isBuilt());
    }
  }
}

TEST_F(ShaderProgramTest, RefusesWorkUntilBuilt) {
  ShaderProgram program;
  // Validation reports an unbuilt program through its result and its log, whereas use and
  // uniformLocation throw.
  EXPECT_FALSE(program.validate());
  EXPECT_EQ(program.validationLog(), "Validation failed: program not built");
  EXPECT_THAT(
      [&] { program.use(context()); },
      FailsWith("core::rendering::opengl::shaders::ShaderProgram::use: shader program not built"));
  EXPECT_THAT(
      [&] { program.uniformLocation("x"); },
      FailsWith("ShaderProgram::locationHelper program not built, location not available for x"));
}

TEST_F(ShaderProgramTest, AMatrixAttributeTakesALocationForEachColumn) {
  // Static, so the lambdas below can name these arrays without capturing them.
  static const GLshort kShorts[9] = {};
  static const GLubyte kBytes[16] = {};
  struct Case {
    std::function<void()> set;
    int columns;
    GLint rows, stride;
    GLenum type;
    GLint normalized;
    const char* first;
    int columnBytes;
  };
  // Nine components make three columns of three, and 16 make four of four. Starting at location 4,
  // the larger matrix ends at 7, the last location that OpenGL ES 2 guarantees.
  const Case cases[] = {
      {[] { ShaderProgram::setVertexAttribPointer(4, 9, 40, kShorts, true); }, 3, 3, 40, GL_SHORT,
       GL_TRUE, reinterpret_cast<const char*>(kShorts), 3 * 2},
      {[] { ShaderProgram::setVertexAttribPointer(4, 16, GL_UNSIGNED_BYTE, 1, true, 20, kBytes); },
       4, 4, 20, GL_UNSIGNED_BYTE, GL_TRUE, reinterpret_cast<const char*>(kBytes), 4 * 1},
  };
  // GL gives -1 as the location of an attribute that a program lacks. A throw here would fail the
  // test.
  ShaderProgram::setVertexAttribPointer(-1, 3, 0, kShorts);
  for (const Case& matrix : cases) {
    matrix.set();
    for (int column = 0; column < matrix.columns; ++column) {
      const auto parameter = [column](GLenum what) {
        GLint value = 0;
        glGetVertexAttribiv(4 + column, what, &value);
        return value;
      };
      void* pointer = nullptr;
      glGetVertexAttribPointerv(4 + column, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
      // The columns share one stride and differ in where they start: the shorts at bytes 0, 6 and
      // 12, the bytes at 0, 4, 8 and 12.
      EXPECT_EQ(pointer, matrix.first + column * matrix.columnBytes);
      EXPECT_EQ(parameter(GL_VERTEX_ATTRIB_ARRAY_SIZE), matrix.rows);
      EXPECT_EQ(parameter(GL_VERTEX_ATTRIB_ARRAY_STRIDE), matrix.stride);
      EXPECT_EQ(parameter(GL_VERTEX_ATTRIB_ARRAY_TYPE), static_cast<GLint>(matrix.type));
      EXPECT_EQ(parameter(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), matrix.normalized);
    }
  }
}

}  // namespace
}  // namespace core::rendering::opengl::shaders
