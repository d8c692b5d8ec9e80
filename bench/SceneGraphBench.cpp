/*
 * Times two operations on a synthetic scene graph: evaluating a whole frame, and measuring the box
 * around the subtree of the root. Both take their graph from makeScene before the timed loop
 * starts, so building it is not measured. The renderables draw nothing and return a fixed unit
 * box, which leaves the graph's own work as the cost. No GL context is needed.
 */
#include <benchmark/benchmark.h>

#include <thread>

#include "core/scenegraph/AbstractRenderable.h"
#include "core/scenegraph/SceneGraph.h"
#include "core/scenegraph/SubtreeBounds.h"
#include "core/scenegraph/drivers/ConstantDriver.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/geom/Transform.h"

namespace {

using namespace core::scenegraph;
using std::make_shared;

struct Cube : core::rendering::AbstractRenderable {
  void queueForRendering(core::rendering::RenderQueue&,
                         const std::shared_ptr<Frame::Item>&) override {}
  AABB aabb(const Frame::Parameters&, const Frame::Item&) const override {
    return {{0, 0, 0}, {1, 1, 1}};
  }
  void render(const Frame::Parameters&, const Frame::Item&) override {}
  void reset() override {}
};

// Ten children to a parent. Each node has a driver and an opacity, and inherits two more modifiers.
std::shared_ptr<SceneGraph> makeScene(std::size_t nodeCount) {
  // Until a process has had a second thread, its locks and reference counts skip the atomics.
  std::thread([] {}).join();

  auto graph = make_shared<SceneGraph>();
  graph->root()->setModifiers({make_shared<modifiers::PickableModifier>(),
                               make_shared<modifiers::RenderPassModifier>(300)});
  // Lists the nodes in the order of their creation. The root is the first, so it counts towards
  // nodeCount.
  Node::Children nodes{graph->root()};
  while (nodes.size() < nodeCount) {
    const auto node = make_shared<Node>();
    node->setDrivers(
        {make_shared<drivers::ConstantDriver>(zembrit::geom::translationMatrix(1, 2, 3))});
    node->setModifiers({make_shared<modifiers::OpacityModifier>(0.9f)});
    node->setRenderable(make_shared<Cube>());
    // Before the push, the size is the index that the new node will get. Nodes 1 to 10 go to
    // (0..9) / 10 = 0, the root, and nodes 11 to 20 to node 1. The parent is therefore in the list
    // already.
    nodes[(nodes.size() - 1) / 10]->addChild(node);
    nodes.push_back(node);
  }
  return graph;
}

void evaluateFrame(benchmark::State& state) {
  Frame::Parameters parameters;
  parameters.sceneGraph = makeScene(state.range(0));
  parameters.itemPool = make_shared<FrameItemPool>();
  for (auto _ : state) benchmark::DoNotOptimize(Frame::construct(parameters));
}
BENCHMARK(evaluateFrame)->Name("frame evaluation/engine")->ArgName("nodes")->Arg(1000)->Arg(10000);

void measureSubtree(benchmark::State& state) {
  const auto graph = makeScene(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(calculateAABBForSubtree(graph->root(), 0));
}
BENCHMARK(measureSubtree)
    ->Name("subtree measurement/engine")
    ->ArgName("nodes")
    ->Arg(100)
    ->Arg(1000);

}  // namespace
