#pragma once

#include <Eigen/Core>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "core/rendering/opengl/RenderingMaterial.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/rendering/opengl/renderables/GLRenderable.h"
#include "ostrium/thread/Locked.h"

namespace core::rendering::opengl::renderables {

/// A fixed number of slots for square, unlit sprites, which one call draws without depth. Any
/// thread may edit them; only those that changed are uploaded. They outlive a reset.
class PointSpritesRenderable : public GLRenderable {
 public:
  struct Point {
    Eigen::Vector3f position = Eigen::Vector3f::Zero();
    /// In pixels; only with `perVertexPointSize`.
    float spriteSize = 0;
    /// Only with `perVertexTextureMatrix`.
    Eigen::Matrix4f textureMatrix = Eigen::Matrix4f::Identity();
  };

  /// Indices have 16 bits.
  static constexpr int kMaxCapacity = 65536;
  static constexpr int kNoSlot = -1;

  /// Throws for an empty material, and for a capacity outside 0 to kMaxCapacity.
  PointSpritesRenderable(int capacity, bool perVertexTextureMatrix, bool perVertexPointSize,
                         std::shared_ptr<model::MaterialBase> material,
                         std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                         const std::shared_ptr<GLContext>& context = nullptr);
  ~PointSpritesRenderable() override;

  /// Takes the lowest free slot and returns it; kNoSlot when all are taken.
  int addPoint(const Point& point);
  /// A default point for a slot that is not taken. The other two ignore such a slot.
  Point point(int index) const;
  void updatePoint(int index, const Point& point);
  void removePoint(int index);

  /// In pixels; for all sprites, unless each has its own.
  void setPointSize(float pixels) { pointSize_ = pixels; }
  /// For all sprites; it acts after their own.
  void setTextureMatrix(const Eigen::Matrix4f& matrix) { textureMatrix_.set(matrix); }

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  /// Around the centres.
  scenegraph::AABB aabb(const Frame::Parameters&, const Frame::Item&) const override;
  void render(const Frame::Parameters& parameters, const Frame::Item& item) override;

 private:
  struct Slot {
    Point point;
    bool dirty = false;
  };

  void initialize() override;
  void dropGLObjects() override;
  void store(int index, const Point& point);
  /// Returns the number of points.
  int uploadChanges();
  void uploadVertex(int index);
  RenderingMaterial::Program& programAt(std::uint64_t timestamp);

  const bool perVertexTextureMatrix_;
  const bool perVertexPointSize_;
  const VertexLayout layout_;
  const std::shared_ptr<model::MaterialBase> material_;
  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
  std::atomic<float> pointSize_{50};
  zembrit::thread::Locked<Eigen::Matrix4f> textureMatrix_{Eigen::Matrix4f::Identity()};

  /// Guards this group.
  mutable std::mutex mutex_;
  std::vector<Slot> points_;
  std::set<int> usedIndices_;
  std::set<int> freeIndices_;
  bool indicesDirty_ = false;
  bool verticesDirty_ = false;
  /// Dropped by each edit and measured on demand, so that moving all points takes linear time.
  mutable std::optional<scenegraph::AABB> bounds_;

  std::shared_ptr<RenderingMaterial> renderingMaterial_;
  std::shared_ptr<RenderingMaterial::Program> program_;
  std::shared_ptr<VertexBufferObject> vertexBuffer_;
  std::shared_ptr<VertexBufferObject> indexBuffer_;
};

}  // namespace core::rendering::opengl::renderables
