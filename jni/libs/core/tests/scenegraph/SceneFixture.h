#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <numbers>

#include "core/scenegraph/Camera.h"
#include "core/scenegraph/RenderQueue.h"
#include "core/scenegraph/SceneGraph.h"
#include "core/scenegraph/drivers/ConstantDriver.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/geom/Transform.h"
#include "testkit/Matchers.h"

namespace core::scenegraph {

using Eigen::Matrix4f;
using Eigen::Vector3f;
using std::make_shared;
using testing::ElementsAre;
using testing::IsEmpty;
using testkit::FailsWith;
using testkit::MatrixNear;
using zembrit::geom::Axis;
using zembrit::geom::rotationMatrix;
using zembrit::geom::scaleMatrix;
using zembrit::geom::translationMatrix;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline const Matrix4f kIdentity = Matrix4f::Identity();

inline auto Near(const Matrix4f& expected, float tolerance = 1e-5f) {
  return MatrixNear(expected, tolerance);
}

inline std::shared_ptr<DriverBase> constant(const Matrix4f& matrix) {
  return make_shared<drivers::ConstantDriver>(matrix);
}

/// A driver that runs a function, as one that calls Java does.
struct CallbackDriver : DriverBase {
  using Callback = std::function<void(const Frame::Parameters&, const Frame::Item&)>;
  explicit CallbackDriver(Callback callback) : callback(std::move(callback)) {}

  Matrix4f transform(const Frame::Parameters& parameters, const Frame::Item& item) const override {
    callback(parameters, item);
    // The node stays where it is whatever the callback does, so a test can watch or disturb an
    // evaluation without moving anything.
    return kIdentity;
  }

  Callback callback;
};

/// A renderable that has a box and a key, and reports when it is drawn.
struct BoxRenderable : rendering::AbstractRenderable {
  explicit BoxRenderable(const AABB& box) : box(box) {}

  void queueForRendering(rendering::RenderQueue& queue,
                         const std::shared_ptr<Frame::Item>& item) override {
    // shared_from_this() requires that a shared_ptr already owns the renderable, as it does when
    // giveBox() makes it; one created on the stack cannot be queued.
    queue.queue(shared_from_this(), key, item);
  }
  AABB aabb(const Frame::Parameters&, const Frame::Item&) const override { return box; }
  void render(const Frame::Parameters&, const Frame::Item& item) override { onRender(item); }
  void reset() override {}

  AABB box;
  // Read at the moment of queueing, so it has to be set before that.
  rendering::SortKey key;
  // Must be set before the renderable is drawn: calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(const Frame::Item&)> onRender;
};

class SceneFixture : public testing::Test {
 protected:
  SceneFixture() { parameters.sceneGraph = graph; }

  template <typename T = Node>
  static std::shared_ptr<T> add(const std::shared_ptr<Node>& parent, const std::string& label = "",
                                const Node::Drivers& drivers = {}) {
    const auto node = make_shared<T>();
    node->setLabel(label);
    node->setDrivers(drivers);
    // Attached last, so the node enters the tree with its label and drivers in place. The parent
    // may belong to another graph or to none, as nothing here uses the fixture's own.
    parent->addChild(node);
    return node;
  }

  static std::shared_ptr<BoxRenderable> giveBox(const std::shared_ptr<Node>& node,
                                                const AABB& box) {
    const auto renderable = make_shared<BoxRenderable>(box);
    node->setRenderable(renderable);
    return renderable;
  }

  std::shared_ptr<Frame> evaluate() const {
    // Held until the frame is complete, so the tree is read under the graph's lock; it is released
    // on return, also when construction throws.
    const std::lock_guard lock(graph->mutex());
    return Frame::construct(parameters);
  }

  Frame::Item itemOf(const std::shared_ptr<Node>& node) const {
    // Each call evaluates the whole scene anew, so the item reflects the tree as it is now. It is
    // returned as a copy because the frame is dropped at the end.
    const auto frame = evaluate();
    for (const auto& item : frame->items) {
      if (item->node == node) return *item;
    }
    throw std::logic_error("the node was not evaluated");
  }

  // Declared before root, whose initializer uses it: members are initialized in the order of their
  // declaration.
  const std::shared_ptr<SceneGraph> graph = make_shared<SceneGraph>();
  const std::shared_ptr<Node> root = graph->root();
  Frame::Parameters parameters;
};

}  // namespace core::scenegraph
