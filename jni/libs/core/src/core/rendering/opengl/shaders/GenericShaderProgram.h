#pragma once

#include <Eigen/Core>

#include <array>

#include "core/rendering/opengl/shaders/GenericShaderOptions.h"
#include "core/rendering/opengl/shaders/ShaderProgram.h"

namespace core::rendering::opengl::shaders {

/// One variant of the shader that everything is drawn with. Call `link` and `use` before any
/// setter. Setting what the variant does not have does nothing.
class GenericShaderProgram : public ShaderProgram {
 public:
  using Options = GenericShaderOptions;
  using Vector4 = std::array<float, 4>;

  /// Where a vertex array starts: at a byte offset into the bound buffer, or in client memory.
  struct ArrayStart {
    ArrayStart(int offset) : pointer(reinterpret_cast<const float*>(std::intptr_t{offset})) {}
    ArrayStart(const float* floats) : pointer(floats) {}
    const float* pointer;
  };

  /// Makes no GL call.
  explicit GenericShaderProgram(const Options& options);

  const Options& options() const { return options_; }
  bool hasModelView() { return hasUniform("uniModelView"); }

  bool link() override;
  /// Also enables the vertex arrays of the variant. It disables none.
  void use(const std::shared_ptr<GLContext>& context) override;
  void release() override;

  // These reach GL only when the value has changed.
  void setProjectionModelView(const Eigen::Matrix4f& matrix);
  /// Sets the normal matrix too.
  void setModelView(const Eigen::Matrix4f& matrix);
  void setProjectionMatrix(const Eigen::Matrix4f& matrix);
  void setColor(const Vector4& color);
  /// x and y are the distances from the centre to the edges.
  void setBillboardSize(const Vector4& size);
  void setMaterialAmbient(const Vector4& color);
  void setMaterialDiffuse(const Vector4& color);
  void setMaterialSpecular(const Vector4& color);
  void setMaterialShininess(float shininess);
  void setLight0Ambient(const Vector4& color);
  void setLight0Diffuse(const Vector4& color);
  void setLight0Specular(const Vector4& color);
  /// x, y and z in eye space, then the radius.
  void setLight0Position(const Vector4& position);
  void setAlphaTestReference(float alpha);

  // These always do.
  void setTexSampler0(int unitIndex) { setUniform1i(table_.texSampler0, unitIndex); }
  void setTexSampler1(int unitIndex) { setUniform1i(table_.texSampler1, unitIndex); }
  void setPointSize(float pixels) { setUniform1f(table_.pointSize, pixels); }
  void setPointSizeMin(float pixels) { setUniform1f(table_.pointSizeMin, pixels); }
  void setPointSizeMax(float pixels) { setUniform1f(table_.pointSizeMax, pixels); }
  void setTextureMatrix(const Eigen::Matrix4f& matrix) {
    setUniformMatrix4fv(table_.textureMatrix, matrix.data());
  }

  // Arrays of floats; strides are in bytes.
  void setVertexArray(int stride, ArrayStart start) {
    setVertexAttribPointer(table_.vertexArray, 3, stride, start.pointer);
  }
  void setNormalArray(int stride, ArrayStart start) {
    setVertexAttribPointer(table_.normalArray, 3, stride, start.pointer);
  }
  void setTexCoordArray(int stride, ArrayStart start) {
    setVertexAttribPointer(table_.texCoordArray, 2, stride, start.pointer);
  }
  void setPointSizeArray(int stride, ArrayStart start) {
    setVertexAttribPointer(table_.pointSizeArray, 1, stride, start.pointer);
  }
  void setTextureMatrixArray(int stride, ArrayStart start) {
    setVertexAttribPointer(table_.textureMatrixArray, 16, stride, start.pointer);
  }

 private:
  /// A uniform of N floats, and what it holds. GL starts it at zero.
  template <std::size_t N>
  struct Cached {
    /// True when the value was new, and so was sent.
    bool send(const float* newValue);

    int location = -1;
    std::array<float, N> value{};
  };

  /// All that is known of one linked GL program.
  struct Table {
    bool locationsFetched = false;
    Cached<16> projectionModelView, modelView, projection;
    Cached<4> color, billboardSize;
    Cached<4> materialAmbient, materialDiffuse, materialSpecular;
    Cached<4> light0Ambient, light0Diffuse, light0Specular, light0Position;
    Cached<1> materialShininess, alphaTestReference;
    int normalMatrix = -1, textureMatrix = -1, texSampler0 = -1, texSampler1 = -1;
    int pointSize = -1, pointSizeMin = -1, pointSizeMax = -1;
    int vertexArray = -1, normalArray = -1, texCoordArray = -1;
    int pointSizeArray = -1, textureMatrixArray = -1;
  };

  void fetchLocations();

  Options options_;
  Table table_;
};

}  // namespace core::rendering::opengl::shaders
