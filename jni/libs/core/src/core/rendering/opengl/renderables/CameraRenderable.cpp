/*
 * Draws the camera picture as a textured square behind the scene, with an optional tracking
 * effect. The base class queues itself, picks the program, sends the uniforms and draws, while the
 * template adds the shader options and binds one texture or a YUV pair. Program and vertex buffer
 * are kept between frames, and the context last rendered in is remembered so that the destructors
 * can release GL objects there.
 */
#include "core/rendering/opengl/renderables/CameraRenderable.h"

#include <type_traits>

#include "core/rendering/opengl/renderables/Drawing.h"
#include "core/rendering/opengl/renderables/GLRenderable.h"
#include "core/rendering/opengl/renderables/UnitQuad.h"
#include "core/scenegraph/RenderQueue.h"
#include "core/scenegraph/modifiers/TextureMatrixModifier.h"

namespace core::rendering::opengl::renderables {
namespace {

using Program = CameraRenderableBase::Program;
using EffectMode = CameraRenderableBase::EffectMode;
using scenegraph::modifiers::TextureMatrixModifier;

struct Vertex {
  float position[3];
  float textureCoord[2];
};
// In strip order the first triangle runs counter-clockwise seen from positive z, which matters
// because drawSquare turns face culling on.
constexpr Vertex kSquare[kQuadVertexCount] = {
    {{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}}, {{-1, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}};

// About 3.3 seconds. A frame that lasts 33,333 microseconds moves the factor on by 0.01.
constexpr std::uint64_t kEffectCycleMicroseconds = 3'333'333;
constexpr float kEffectColor[] = {0.62f, 0.77f, 0.9f};
constexpr float kPlasmaStep[] = {1.0f / 512, 1.0f / 512};
// The band starts and ends outside the picture.
constexpr float kLiteStart = -0.2f;
constexpr float kLiteTravel = 1.4f;

/// How far the cycle has come, from 0 to 1. One for all backgrounds.
zembrit::thread::Locked<float> animationFactor;

// The setters are static and act on the program in use, so the program must be made current first,
// as render does.
void setEffectUniforms(Program& program, EffectMode mode, float factor) {
  if (mode == EffectMode::TrackingPlasma) {
    Program::setUniform1f(program.uniformLocation("trackingPlasmaAnimationFactor"), factor);
    Program::setUniform2fv(program.uniformLocation("trackingPlasmaStep"), kPlasmaStep);
    Program::setUniform3fv(program.uniformLocation("trackingPlasmaColor"), kEffectColor);
  } else if (mode == EffectMode::TrackingLite) {
    // Maps the factor to the band's place: 0 gives -0.2, 0.5 gives 0.5 and 1 gives 1.2.
    Program::setUniform1f(program.uniformLocation("trackingLiteAnimationFactor"),
                          factor * kLiteTravel + kLiteStart);
    Program::setUniform3fv(program.uniformLocation("trackingLiteColor"), kEffectColor);
  }
}

}  // namespace

CameraRenderableBase::~CameraRenderableBase() {
  releaseInContext(context_, std::move(program_), std::move(vertexBuffer_));
}

scenegraph::AABB CameraRenderableBase::aabb(const Frame::Parameters&, const Frame::Item&) const {
  // Matches the square, which reaches from -1 to 1 in both directions.
  return rectangleBox(2, 2);
}

void CameraRenderableBase::queueForRendering(RenderQueue& queue,
                                             const std::shared_ptr<Frame::Item>& item) {
  SortKey key;
  key.setRenderPass(RenderPass::CameraBackground);
  queue.queue(shared_from_this(), key, item);
}

void CameraRenderableBase::render(const Frame::Parameters& parameters, const Frame::Item& item) {
  const std::lock_guard lock(mutex_);
  const auto context = GLContext::current();
  if (!context || !shaderManager_) return;
  // Set before anything is made, so that the destructors know the context of the program and the
  // buffer.
  context_ = context;

  const EffectMode mode = effectMode();
  const float brightness = brightnessOf(item);
  Program& program = programFor(mode);
  program.use(context);
  program.setProjectionModelView(parameters.projectionMatrix * parameters.viewMatrix * item.world);
  program.setTextureMatrix(
      item.modifiers.collapsedValue<TextureMatrixModifier>().value_or(Eigen::Matrix4f::Identity()));
  program.setColor({brightness, brightness, brightness, 1});
  if (mode != EffectMode::None) {
    setEffectUniforms(program, mode, advanceEffect(parameters.timestamp));
  }
  // A missing texture skips only the draw. The uniforms are sent and the effect has moved on by
  // then.
  if (bindTextures(program)) drawSquare(*context, program);
}

Program& CameraRenderableBase::programFor(EffectMode mode) {
  // Of the options only the effect mode can change between frames, as the others follow from the
  // kind of texture. The kept program therefore serves until the mode differs.
  if (!program_ || program_->options().fxMode != mode) {
    Program::Options options = shaderOptions();
    options.vertexArray = options.texCoordArray = options.textureMatrix = true;
    options.fxMode = mode;
    program_ = shaderManager_->program(options);
  }
  program_->link();
  return *program_;
}

float CameraRenderableBase::advanceEffect(std::uint64_t timestamp) {
  const std::uint64_t last = std::exchange(lastFrameTime_, timestamp);
  return animationFactor.with([&](float& factor) {
    // Time running backwards must be caught before the unsigned subtraction, which would wrap
    // round. A pause of a whole cycle or more restarts the effect as well.
    if (timestamp < last || timestamp - last >= kEffectCycleMicroseconds) return factor = 0;
    factor += static_cast<float>(timestamp - last) * (1.0f / kEffectCycleMicroseconds);
    // The step is shorter than a cycle, so taking off 1 once is enough: 0.95 and a step of 0.1
    // give 1.05, which becomes 0.05.
    if (factor > 1) factor -= 1;
    return factor;
  });
}

void CameraRenderableBase::drawSquare(GLContext& context, Program& program) {
  // A buffer whose context was lost is replaced by a new object, which uploads the square again.
  if (!vertexBuffer_ || vertexBuffer_->isLost()) {
    vertexBuffer_ = std::make_shared<VertexBufferObject>(kSquare, sizeof kSquare, GL_ARRAY_BUFFER,
                                                         GL_STATIC_DRAW);
  }
  vertexBuffer_->bind();
  program.setVertexArray(sizeof(Vertex), int{offsetof(Vertex, position)});
  program.setTexCoordArray(sizeof(Vertex), int{offsetof(Vertex, textureCoord)});
  // The background neither tests nor writes depth, so whatever is drawn after it covers it at any
  // distance. These states are left as they are after the draw.
  context.depthMask(false);
  context.setDepthTestEnabled(false);
  context.setCullFaceEnabled(true);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadVertexCount);
}

// The next render sets up all three again.
void CameraRenderableBase::reset() {
  const std::lock_guard lock(mutex_);
  vertexBuffer_.reset();
  program_.reset();
  context_.reset();
}

template <typename Textures>
CameraRenderable<Textures>::~CameraRenderable() {
  // Runs before the base destructor, while context_ still exists, so the textures can be released
  // in the same context as the program and the buffer.
  releaseInContext(context_, std::move(texture_));
}

template <typename Textures>
void CameraRenderable<Textures>::reset() {
  texture_ = {};
  CameraRenderableBase::reset();
}

template <typename Textures>
Program::Options CameraRenderable<Textures>::shaderOptions() const {
  Program::Options options;
  options.projectionModelView = options.uniformColor = options.texture2D0 = true;
  options.texture2D1 = options.yuvTexturing = std::is_same_v<Textures, YUVTextures>;
  return options;
}

template <typename Textures>
bool CameraRenderable<Textures>::bindTextures(Program& program) {
  if constexpr (std::is_same_v<Textures, YUVTextures>) {
    // Both textures are needed. If one is missing, nothing is bound and render skips the draw.
    if (!texture_.first || !texture_.second) return false;
    texture_.first->bind(GL_TEXTURE0);
    texture_.second->bind(GL_TEXTURE1);
    program.setTexSampler1(1);
  } else {
    if (!texture_) return false;
    texture_->bind(GL_TEXTURE0);
  }
  // Samplers take the index of the unit, 0 or 1, and not the GL_TEXTURE0 constant that bind takes.
  program.setTexSampler0(0);
  return true;
}

// The template's members are defined in this source file, so other files can link only with the
// kinds instantiated here. A further kind of texture needs a line of its own.
template class CameraRenderable<std::shared_ptr<TextureBase>>;
template class CameraRenderable<YUVTextures>;

}  // namespace core::rendering::opengl::renderables
