/*
 * Builds one variant of the generic shader from its options and feeds it uniforms. The constructor
 * generates both sources, `link` builds the program and looks up its locations, and `use` makes it
 * current and enables its arrays. The setters then work from one table of locations and last sent
 * values, so that an unchanged value costs no GL call. That table describes a single linked
 * program: it is filled after a link and emptied by a release.
 */
#include "core/rendering/opengl/shaders/GenericShaderProgram.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>

namespace core::rendering::opengl::shaders {
namespace {

constexpr char kShaderName[] = "generic + defines";
constexpr float kUniformTolerance = 1e-6f;

}  // namespace

// Compares with the value last sent, not the one last asked for, so small steps add up: from 0,
// the scalars 4e-7 and 8e-7 are held back and 1.2e-6 is sent. The program must be in use, because
// the GL calls act on the current one while the cache is updated regardless.
template <std::size_t N>
bool GenericShaderProgram::Cached<N>::send(const float* newValue) {
  // A NaN is no change. A change of just the tolerance is one only for a scalar.
  const auto isSame = [](float held, float wanted) {
    const float change = std::abs(held - wanted);
    return !(N == 1 ? change >= kUniformTolerance : change > kUniformTolerance);
  };
  // After a link the cache holds zeros, as GL does, so a first value of zero is not sent.
  if (location < 0 || std::equal(value.begin(), value.end(), newValue, isSame)) return false;
  std::copy_n(newValue, N, value.begin());
  if constexpr (N == 1) setUniform1f(location, *newValue);
  if constexpr (N == 4) setUniform4fv(location, newValue);
  if constexpr (N == 16) setUniformMatrix4fv(location, newValue);
  return true;
}

GenericShaderProgram::GenericShaderProgram(const Options& options) : options_(options) {
  addShader(Shader(Shader::Type::Fragment, fragmentSource(options), kShaderName));
  addShader(Shader(Shader::Type::Vertex, vertexSource(options), kShaderName));
}

bool GenericShaderProgram::link() {
  if (!ShaderProgram::link()) return false;
  // The base returns true at once for a program still built, and then the table must keep its sent
  // values. Before building anew it calls the virtual `release`, which clears this flag.
  if (!table_.locationsFetched) fetchLocations();
  return true;
}

// A name that the linked program does not use gives -1, which is what turns its setter into a
// no-op. The program must be built, or the lookups throw.
void GenericShaderProgram::fetchLocations() {
  table_.projectionModelView.location = uniformLocation("uniProjectionModelView");
  table_.modelView.location = uniformLocation("uniModelView");
  table_.normalMatrix = uniformLocation("uniNormalMatrix");
  table_.color.location = uniformLocation("uniColor");
  table_.materialAmbient.location = uniformLocation("uniMaterialAmbient");
  table_.materialDiffuse.location = uniformLocation("uniMaterialDiffuse");
  table_.materialSpecular.location = uniformLocation("uniMaterialSpecular");
  table_.materialShininess.location = uniformLocation("uniMaterialShininess");
  table_.light0Ambient.location = uniformLocation("uniLight0Ambient");
  table_.light0Diffuse.location = uniformLocation("uniLight0Diffuse");
  table_.light0Specular.location = uniformLocation("uniLight0Specular");
  table_.light0Position.location = uniformLocation("uniLight0Position");
  table_.alphaTestReference.location = uniformLocation("uniAlphaTestReference");
  table_.texSampler0 = uniformLocation("uniTexSampler0");
  table_.texSampler1 = uniformLocation("uniTexSampler1");
  table_.pointSize = uniformLocation("uniPointSize");
  table_.pointSizeMin = uniformLocation("uniPointSizeMin");
  table_.pointSizeMax = uniformLocation("uniPointSizeMax");
  table_.textureMatrix = uniformLocation("uniTextureMatrix");
  table_.projection.location = uniformLocation("uniProjectionMatrix");
  table_.billboardSize.location = uniformLocation("uniBillboardSize");
  table_.vertexArray = attributeLocation("in_Vertex");
  table_.normalArray = attributeLocation("in_Normal");
  table_.texCoordArray = attributeLocation("in_TexCoord");
  table_.pointSizeArray = attributeLocation("attPointSize");
  table_.textureMatrixArray = attributeLocation("attTextureMatrix");
  table_.locationsFetched = true;
}

void GenericShaderProgram::use(const std::shared_ptr<GLContext>& context) {
  ShaderProgram::use(context);
  const auto enableIf = [&context](bool wanted, int location, int count = 1) {
    if (wanted) enableVertexAttribArrays(*context, location, count);
  };
  enableIf(options_.vertexArray, table_.vertexArray);
  enableIf(options_.normalArray, table_.normalArray);
  // A billboard finds its corners from the texture coordinates, textured or not.
  enableIf(options_.texCoordArray || options_.billboard, table_.texCoordArray);
  enableIf(options_.perVertexPointSize, table_.pointSizeArray);
  // A mat4 attribute takes four consecutive locations, one for each column: from 4 on, these are 4
  // to 7.
  enableIf(options_.perVertexTextureMatrix, table_.textureMatrixArray, 4);
}

void GenericShaderProgram::release() {
  ShaderProgram::release();
  // The next GL program starts with its uniforms at zero and may place them elsewhere. Values kept
  // from the old one would hold back sends that the new one needs.
  table_ = Table();
}

void GenericShaderProgram::setModelView(const Eigen::Matrix4f& matrix) {
  // The normal matrix depends on this matrix alone, so an unchanged one saves the inverse too.
  if (!table_.modelView.send(matrix.data()) || !options_.normalArray) return;
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
  // scale of (2, 1, 1) becomes (0.5, 1, 1). The 3x3 part must be invertible.
  const Eigen::Matrix3f normalMatrix = matrix.topLeftCorner<3, 3>().inverse().transpose();
  setUniformMatrix3fv(table_.normalMatrix, normalMatrix.data());
}

// Not derived from the other two matrices, nor they from it: the caller keeps the three in
// agreement.
void GenericShaderProgram::setProjectionModelView(const Eigen::Matrix4f& matrix) {
  table_.projectionModelView.send(matrix.data());
}

void GenericShaderProgram::setProjectionMatrix(const Eigen::Matrix4f& matrix) {
  table_.projection.send(matrix.data());
}

void GenericShaderProgram::setColor(const Vector4& color) {
  table_.color.send(color.data());
}

void GenericShaderProgram::setBillboardSize(const Vector4& size) {
  table_.billboardSize.send(size.data());
}

void GenericShaderProgram::setMaterialAmbient(const Vector4& color) {
  table_.materialAmbient.send(color.data());
}

void GenericShaderProgram::setMaterialDiffuse(const Vector4& color) {
  table_.materialDiffuse.send(color.data());
}

void GenericShaderProgram::setMaterialSpecular(const Vector4& color) {
  table_.materialSpecular.send(color.data());
}

void GenericShaderProgram::setMaterialShininess(float shininess) {
  table_.materialShininess.send(&shininess);
}

void GenericShaderProgram::setLight0Ambient(const Vector4& color) {
  table_.light0Ambient.send(color.data());
}

void GenericShaderProgram::setLight0Diffuse(const Vector4& color) {
  table_.light0Diffuse.send(color.data());
}

void GenericShaderProgram::setLight0Specular(const Vector4& color) {
  table_.light0Specular.send(color.data());
}

void GenericShaderProgram::setLight0Position(const Vector4& position) {
  table_.light0Position.send(position.data());
}

void GenericShaderProgram::setAlphaTestReference(float alpha) {
  table_.alphaTestReference.send(&alpha);
}

}  // namespace core::rendering::opengl::shaders
