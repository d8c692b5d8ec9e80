/*
 * Builds the GLSL text for a set of options. The options become a block of macros, which goes
 * before the embedded source so that its preprocessor conditions can pick the code. The fragment
 * text may get an effect as a further piece, chosen by fxMode. Nothing is compiled or kept here.
 */
#include "core/rendering/opengl/shaders/GenericShaderOptions.h"

#include <set>
#include <string_view>
#include <utility>

#include "core/rendering/opengl/shaders/ShaderDefault.frag.h"
#include "core/rendering/opengl/shaders/ShaderDefault.vert.h"
#include "core/rendering/opengl/shaders/fx_tracking_lite.frag.h"
#include "core/rendering/opengl/shaders/fx_tracking_plasma.frag.h"

namespace core::rendering::opengl::shaders {
namespace {

using Options = GenericShaderOptions;

constexpr int kFirstFragmentLine = 10000;
constexpr int kFirstEffectLine = 11000;

std::set<std::string_view> defineNames(const Options& options) {
  // With both kinds of light set, the directional one wins: ENABLE_LIGHT0 and LIGHT0_DIRECTIONAL
  // are defined, LIGHT0_POINT is not. An enum value without a row adds no macro.
  const std::pair<bool, std::string_view> table[] = {
      {options.projectionModelView, "ENABLE_PROJECTION_MODELVIEW"},
      {options.vertexArray, "ENABLE_VERTEX_ARRAY"},
      {options.texCoordArray, "ENABLE_TEXCOORD_ARRAY"},
      {options.normalArray, "ENABLE_NORMAL_ARRAY"},
      {options.uniformColor, "ENABLE_UNIFORM_COLOR"},
      {options.uniformMaterial, "ENABLE_UNIFORM_MATERIAL"},
      {options.normalizeNormals, "ENABLE_UNIFORM_NORMALIZE_NORMALS"},
      {options.texture2D0, "ENABLE_TEXTURE2D_0"},
      {options.texture2D1, "ENABLE_TEXTURE2D_1"},
      {options.yuvTexturing, "ENABLE_YUV_TEXTURING"},
      {options.alphaTest, "ENABLE_ALPHA_TEST"},
      {options.perVertexLighting, "ENABLE_PER_VERTEX_LIGHTING"},
      {options.light0Directional || options.light0Point, "ENABLE_LIGHT0"},
      {options.light0Directional, "LIGHT0_DIRECTIONAL"},
      {options.light0Point && !options.light0Directional, "LIGHT0_POINT"},
      {options.pointSprites, "ENABLE_POINT_SPRITES"},
      {options.perVertexPointSize, "ENABLE_PER_VERTEX_POINT_SIZE"},
      {options.textureMatrix, "ENABLE_TEXTURE_MATRIX"},
      {options.perVertexTextureMatrix, "ENABLE_PER_VERTEX_TEXTURE_MATRIX"},
      {options.textureExternalOES, "ENABLE_TEXTURE_EXTERNAL_OES"},
      {options.textureSplitAlpha, "ENABLE_TEXTURE_SPLIT_ALPHA"},
      {options.billboard, "ENABLE_BILLBOARD"},
      {options.alphaFunc == Options::AlphaFunc::Always, "ALPHA_FUNC_ALWAYS"},
      {options.alphaFunc == Options::AlphaFunc::Greater, "ALPHA_FUNC_GREATER"},
      {options.yuvMode == Options::YuvMode::NV12, "YUV_MODE_NV12"},
      {options.yuvMode == Options::YuvMode::NV21, "YUV_MODE_NV21"},
      {options.fxMode == Options::FxMode::TrackingPlasma, "FX_TRACKING_PLASMA"},
      {options.fxMode == Options::FxMode::TrackingLite, "FX_TRACKING_LITE"},
  };
  // The set sorts the names, so the order of the rows does not affect the text. The views point to
  // literals and outlive the table.
  std::set<std::string_view> names;
  for (const auto& [defined, name] : table) {
    if (defined) names.insert(name);
  }
  return names;
}

// The macros have no value, so shaders must test them with #ifdef or defined. As they come first,
// a #version line in an embedded source would be too late.
std::string defines(const Options& options) {
  std::string text;
  for (const std::string_view name : defineNames(options)) {
    text.append("#define ").append(name).append("\n");
  }
  return text;
}

std::string section(int firstLine, const char* source) {
  // The leading newline puts the directive on a line of its own even if the piece before does not
  // end with one.
  return "\n#line " + std::to_string(firstLine) + "\n" + source;
}

}  // namespace

std::string vertexSource(const Options& options) {
  return defines(options) + section(0, embedded::ShaderDefault_vert);
}

std::string fragmentSource(const Options& options) {
  // The effect is appended to the same text, so it sees the macros too. GLSL wants a function
  // declared before its use, so the default shader needs a prototype for whatever it calls from
  // the effect.
  std::string text = defines(options) + section(kFirstFragmentLine, embedded::ShaderDefault_frag);
  if (options.fxMode == Options::FxMode::TrackingPlasma) {
    text += section(kFirstEffectLine, embedded::fx_tracking_plasma_frag);
  } else if (options.fxMode == Options::FxMode::TrackingLite) {
    text += section(kFirstEffectLine, embedded::fx_tracking_lite_frag);
  }
  return text;
}

}  // namespace core::rendering::opengl::shaders
