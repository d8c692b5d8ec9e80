/*
 * Each setter compares the wanted value with a stored one through `update`, which keeps the new
 * value, and calls GL only on a difference. The constructor reads pixel alignment, blending,
 * depth, culling, masks and line width from GL, while the bindings start at 0 unread and so need a
 * context with nothing bound. The forget methods correct stored bindings after a deletion without
 * calling GL. Texture deletions also cross from one cache to another through a process-wide
 * counter, which `bindTexture` checks before it trusts a stored name.
 */
#include "core/rendering/opengl/GLStateCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace core::rendering::opengl {
namespace {

constexpr float kLineWidthTolerance = 1e-6f;
// Marks a texture binding whose real state is not known. It differs from any name asked for, 0
// included, so the next bind reaches GL; 0 could not serve here, as a request to unbind would then
// be dropped.
constexpr GLuint kUnknownTexture = std::numeric_limits<GLuint>::max();

/// Counts over all contexts of the process.
std::atomic<std::uint32_t> textureDeletions{0};

/// Stores the value, and tells whether GL has to hear of it.
template <typename T>
bool update(T& cached, const T& value) {
  if (cached == value) return false;
  cached = value;
  return true;
}

// Without this, a new buffer that gets the deleted name 7 again would look bound already, and its
// first bind would be dropped while GL has 0 there.
void forget(GLuint& binding, GLuint name) {
  if (binding == name) binding = 0;
}

// The value starts at 0 because a failed query leaves it untouched.
GLint readInteger(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

GLenum readEnum(GLenum what) {
  return static_cast<GLenum>(readInteger(what));
}

// GL writes four values for the colour mask but one for the depth mask, so the array has room for
// four, and for the depth mask only element 0 means anything.
std::array<bool, 4> readFlags(GLenum what) {
  GLboolean flags[4] = {};
  glGetBooleanv(what, flags);
  return {flags[0] != 0, flags[1] != 0, flags[2] != 0, flags[3] != 0};
}

}  // namespace

// Needs its context to be current. The deletion counter starts at the present count, since earlier
// deletions cannot concern a cache that has no texture bindings yet.
GLStateCache::GLStateCache()
    : packAlignment_(readInteger(GL_PACK_ALIGNMENT)),
      unpackAlignment_(readInteger(GL_UNPACK_ALIGNMENT)),
      textureDeletionsSeen_(textureDeletions),
      blendEquations_{readEnum(GL_BLEND_EQUATION), readEnum(GL_BLEND_EQUATION_ALPHA)},
      blendFactors_{readEnum(GL_BLEND_SRC_RGB), readEnum(GL_BLEND_DST_RGB),
                    readEnum(GL_BLEND_SRC_ALPHA), readEnum(GL_BLEND_DST_ALPHA)},
      depthFunction_(readEnum(GL_DEPTH_FUNC)),
      depthMask_(readFlags(GL_DEPTH_WRITEMASK)[0]),
      cullFaceMode_(readEnum(GL_CULL_FACE_MODE)),
      frontFace_(readEnum(GL_FRONT_FACE)),
      colorMask_(readFlags(GL_COLOR_WRITEMASK)) {
  glGetFloatv(GL_LINE_WIDTH, &lineWidth_);
}

void GLStateCache::Capability::set(bool enabled) {
  if (update(enabled_, enabled)) (enabled ? glEnable : glDisable)(name_);
}

void GLStateCache::setPackAlignment(int bytes) {
  if (update(packAlignment_, bytes)) glPixelStorei(GL_PACK_ALIGNMENT, bytes);
}

void GLStateCache::setUnpackAlignment(int bytes) {
  if (update(unpackAlignment_, bytes)) glPixelStorei(GL_UNPACK_ALIGNMENT, bytes);
}

void GLStateCache::bindFramebuffer(GLuint name) {
  if (update(framebuffer_, name)) glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void GLStateCache::bindRenderbuffer(GLuint name) {
  if (update(renderbuffer_, name)) glBindRenderbuffer(GL_RENDERBUFFER, name);
}

void GLStateCache::bindBuffer(GLenum target, GLuint name) {
  // Any target but GL_ARRAY_BUFFER is stored in the element array slot, so a third target would
  // overwrite what is known of that binding.
  GLuint& binding = target == GL_ARRAY_BUFFER ? arrayBuffer_ : elementArrayBuffer_;
  if (update(binding, name)) glBindBuffer(target, name);
}

void GLStateCache::activeTexture(GLenum unit) {
  if (update(activeTextureUnit_, unit)) glActiveTexture(unit);
}

void GLStateCache::bindTexture(GLenum unit, GLenum target, GLuint name) {
  // glBindTexture acts on the active unit, so the unit has to be chosen first. It is switched even
  // when the bind itself is then dropped.
  activeTexture(unit);
  // This has to come before the comparison: it may turn the stored name into the unknown one,
  // which forces the bind.
  noticeForeignTextureDeletions();
  if (update(textureBinding(unit, target).name, name)) glBindTexture(target, name);
}

// A pair seen for the first time is recorded with name 0, GL's initial binding. The reference
// holds only until the next new pair, which may move the vector's elements.
GLStateCache::TextureBinding& GLStateCache::textureBinding(GLenum unit, GLenum target) {
  for (TextureBinding& binding : textureBindings_) {
    if (binding.unit == unit && binding.target == target) return binding;
  }
  return textureBindings_.emplace_back(TextureBinding{unit, target, 0});
}

void GLStateCache::announceTextureDeletion() {
  // Both counts go up by one, so this cache keeps trusting its own bindings while others see a
  // difference. From 4 and 4 they go to 5 and 5. If another cache has deleted in between, 5 and 4
  // become 6 and 5, and that deletion is still noticed.
  ++textureDeletions;
  ++textureDeletionsSeen_;
}

void GLStateCache::noticeForeignTextureDeletions() {
  if (!update(textureDeletionsSeen_, textureDeletions.load())) return;
  for (TextureBinding& binding : textureBindings_) binding.name = kUnknownTexture;
}

void GLStateCache::useProgram(GLuint program) {
  if (update(program_, program)) glUseProgram(program);
}

void GLStateCache::resetBindings() {
  bindFramebuffer(0);
  bindRenderbuffer(0);
  // `bindTexture` finds each of these pairs in the list and adds none, so the loop's iterators
  // stay valid. Unknown names are not 0, so they are unbound too.
  for (const TextureBinding& binding : textureBindings_) {
    if (binding.name != 0) bindTexture(binding.unit, binding.target, 0);
  }
  bindBuffer(GL_ARRAY_BUFFER, 0);
  bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLStateCache::blendEquation(GLenum mode) {
  // The call sets the RGB and the alpha equation alike, so both are stored, and a later separate
  // call with the same pair is dropped.
  if (update(blendEquations_, {mode, mode})) glBlendEquation(mode);
}

void GLStateCache::blendEquationSeparate(GLenum rgb, GLenum alpha) {
  if (update(blendEquations_, {rgb, alpha})) glBlendEquationSeparate(rgb, alpha);
}

void GLStateCache::blendFunc(GLenum source, GLenum destination) {
  // The order is that of `blendFuncSeparate`: source and destination for RGB, then for alpha. Both
  // methods share this array and so see each other's changes.
  if (update(blendFactors_, {source, destination, source, destination})) {
    glBlendFunc(source, destination);
  }
}

void GLStateCache::blendFuncSeparate(GLenum sourceRgb, GLenum destinationRgb, GLenum sourceAlpha,
                                     GLenum destinationAlpha) {
  if (update(blendFactors_, {sourceRgb, destinationRgb, sourceAlpha, destinationAlpha})) {
    glBlendFuncSeparate(sourceRgb, destinationRgb, sourceAlpha, destinationAlpha);
  }
}

void GLStateCache::depthFunc(GLenum function) {
  if (update(depthFunction_, function)) glDepthFunc(function);
}

void GLStateCache::depthMask(bool writes) {
  if (update(depthMask_, writes)) glDepthMask(writes);
}

void GLStateCache::cullFace(GLenum mode) {
  if (update(cullFaceMode_, mode)) glCullFace(mode);
}

void GLStateCache::frontFace(GLenum mode) {
  if (update(frontFace_, mode)) glFrontFace(mode);
}

void GLStateCache::colorMask(bool red, bool green, bool blue, bool alpha) {
  if (update(colorMask_, {red, green, blue, alpha})) glColorMask(red, green, blue, alpha);
}

void GLStateCache::lineWidth(float width) {
  // The stored width stays as it is when a change is dropped, so many tiny steps still reach GL
  // once they add up to more than the tolerance. A NaN width fails the comparison and is dropped.
  if (std::abs(lineWidth_ - width) > kLineWidthTolerance) {
    lineWidth_ = width;
    glLineWidth(width);
  }
}

void GLStateCache::enableVertexAttribArray(GLuint index) {
  if (std::ranges::find(enabledAttributes_, index) != enabledAttributes_.end()) return;
  glEnableVertexAttribArray(index);
  enabledAttributes_.push_back(index);
}

void GLStateCache::disableVertexAttribArray(GLuint index) {
  // The list knows only the arrays enabled through this cache, so an index missing from it does
  // not prove that the array is off.
  glDisableVertexAttribArray(index);
  std::erase(enabledAttributes_, index);
}

void GLStateCache::forgetFramebuffer(GLuint name) {
  forget(framebuffer_, name);
}

void GLStateCache::forgetRenderbuffer(GLuint name) {
  forget(renderbuffer_, name);
}

void GLStateCache::forgetVertexBufferObject(GLuint name) {
  // One buffer can be bound to both targets at once, so both slots are checked.
  forget(arrayBuffer_, name);
  forget(elementArrayBuffer_, name);
}

void GLStateCache::forgetTexture(GLuint name) {
  // The same texture may be bound on several units, so the search does not stop at the first
  // match. Unknown bindings stay unknown.
  for (TextureBinding& binding : textureBindings_) forget(binding.name, name);
}

void GLStateCache::forgetShaderProgram(GLuint name) {
  forget(program_, name);
}

}  // namespace core::rendering::opengl
