/*
 * Follows renderables from sort key to drawing, and observers from queueing to their visibility
 * reports. Scene nodes are evaluated into a frame, the frame fills the render queue, and the queue
 * separates culled entries and draws the rest in key order. Renderables that show others are also
 * queued directly, to pin down the order of the walk and its state after a failure. The visibility
 * queue is driven frame by frame, each report depending on what the frame before had queued.
 */
#include "core/scenegraph/VisibilityQueue.h"
#include "scenegraph/SceneFixture.h"

namespace core::scenegraph {
namespace {

using namespace rendering;

TEST(SortKey, SaturatesDepthAndColor) {
  SortKey key;
  // Depths from 0 to 1 spread over the 32-bit range, so 0.25 becomes 2^30. Anything below goes to
  // 0, anything above to the largest value, and NaN also sorts as farthest.
  const std::pair<float, std::uint32_t> depths[] = {
      {-0.5f, 0}, {0.25f, 1073741824}, {1, 4294967295}, {INFINITY, 4294967295}, {NAN, 4294967295}};
  for (const auto& [depth, entry] : depths) {
    key.setDepth(depth);
    EXPECT_EQ(key.at(2), entry) << depth;
  }
  key.setColor({1, 0, 0, 1});
  EXPECT_EQ(key.at(4), 4294901760u);
  // The bytes are alpha, red, green, blue. Alpha -1 gives 00, red NaN gives 00, green 7 gives FF,
  // and blue 0.5 gives 7F, as 127.5 is cut to 127. Unlike in a depth, NaN becomes the smallest
  // value here.
  key.setColor({NAN, 7, 0.5f, -1});
  EXPECT_EQ(key.at(4), 0x0000FF7Fu);
}

TEST(SortKey, EachEntryOutweighsThoseAfterIt) {
  std::vector<SortKey> ascending(8);
  // Even a zero makes the key greater than an untouched one, so an entry that was set differs from
  // one that was not.
  ascending[1].set(6, 0);
  ascending[2].set(5, 9);
  ascending[3].setColor(util::colors::white);
  ascending[4].setShaderProgram(9);
  ascending[5].setDepth(0.5f);
  // Each key sets a single entry, more significant than the one set in the key before. A depth
  // group of -1 sorts after an unset one.
  ascending[6].setDepthGroup(-1);
  ascending[7].setRenderPass(RenderPass::CameraBackground);
  for (std::size_t i = 1; i < ascending.size(); ++i) EXPECT_LT(ascending[i - 1], ascending[i]) << i;
}

class Queueing : public SceneFixture {
 protected:
  Queueing() {
    // The camera stands at z = 1, so eye-space depths are one less than the z values passed to
    // place().
    parameters.camera = add<Camera>(root, "", {constant(translationMatrix(0, 0, 1))});
    parameters.camera->setPerspective(kPi / 4, 1, 1, 10, false);
  }

  void place(const std::string& label, float x, float z, RenderPass pass = RenderPass::Opaque) {
    const auto node = add(root, label, {constant(translationMatrix(x, 0, z))});
    const auto renderable = giveBox(node, {{0, 0, 0}, {1, 1, 1}});
    renderable->key.setRenderPass(pass);
    // The label is noted when the item is drawn, not when it is queued, so the list shows the
    // final order and leaves out culled nodes.
    renderable->onRender = [this](auto& item) { drawn.push_back(item.node->label()); };
  }

  RenderQueue queue;
  std::vector<std::string> drawn;
};

TEST_F(Queueing, DrawsWhatIsInViewInKeyOrder) {
  place("glass", 0, -2, RenderPass::Transparent);
  place("wall", 0, -5);
  place("aside", -90, -8);
  place("floor", 0, -3);
  evaluate()->queueForRendering(queue);
  queue.render();
  // Glass is placed first but its pass moves it to the end. Wall and floor are given equal keys
  // and come out in the order they were placed.
  EXPECT_THAT(drawn, ElementsAre("wall", "floor", "glass"));
  ASSERT_EQ(queue.culledEntries.size(), 1u);
  EXPECT_EQ(queue.culledEntries[0].item->node->label(), "aside");
  // Nothing is measured unless trackDepth is set.
  EXPECT_EQ(queue.depthRange, DepthRange());
}

TEST_F(Queueing, TracksTheDepthOfAllButWhatIsOnlyAside) {
  place("in view", 0, -2);
  place("aside", -90, -8);
  place("too far", 0, -20);
  queue.trackDepth = true;
  evaluate()->queueForRendering(queue);
  // The unit box at z = -2 spans -2 to -1, which the camera sees as -3 to -2. The one at -20 lies
  // beyond the far plane and goes into the culled range, while the one that is merely aside, at -9
  // to -8, enters neither.
  EXPECT_EQ(queue.depthRange, (DepthRange{-3, -2}));
  EXPECT_EQ(queue.culledDepthRange, (DepthRange{-21, -20}));

  queue.clear();
  // Clearing drops entries and ranges but keeps the trackDepth setting.
  EXPECT_TRUE(queue.entries.empty() && queue.culledEntries.empty() && queue.trackDepth);
  EXPECT_EQ(queue.culledDepthRange, DepthRange());
}

// Queues itself and then what it shows, and has the box of both, as a video with its layers does.
struct ShowingRenderable : BoxRenderable {
  using BoxRenderable::BoxRenderable;

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override {
    BoxRenderable::queueForRendering(queue, item);
    // Thrown after the renderable has queued itself, so a failing one still appears among the
    // entries.
    if (fails) throw std::runtime_error("the player has gone");
    for (const auto& each : shown) queueNested(queue, each, item);
  }
  AABB aabb(const Frame::Parameters& parameters, const Frame::Item& item) const override {
    AABB merged = box;
    for (const auto& each : shown) mergeNestedAABB(merged, each, parameters, item);
    return merged;
  }

  std::vector<std::shared_ptr<AbstractRenderable>> shown;
  bool fails = false;
};

TEST_F(Queueing, RenderablesThatShowOthersQueueThemInTheOrderOfNestedCalls) {
  const auto make = [](float x) {
    return make_shared<ShowingRenderable>(AABB{{x, 0, -3}, {x + 0.1f, 0.1f, -3}});
  };
  const auto top = make(0), a = make(0), b = make(0.2f), c = make(-0.4f), d = make(0.1f);
  top->shown = {a};
  // With d below b, a depth-first walk gives b, d, c, whereas going level by level would put c
  // before d.
  a->shown = {b, c};
  b->shown = {d};
  const auto item = std::make_shared<Frame::Item>(itemOf(parameters.camera));
  const auto queued = [&] {
    std::vector<AbstractRenderable*> order;
    for (const auto& entry : queue.entries) order.push_back(entry.renderable.get());
    return order;
  };
  // The queue is filled by hand here rather than by a frame, so it needs the parameters set first.
  queue.parameters = evaluate()->parameters;

  top->queueForRendering(queue, item);
  EXPECT_THAT(queued(), ElementsAre(top.get(), a.get(), b.get(), d.get(), c.get()));
  // The left edge comes from c at -0.4 and the right one from b, 0.2 + 0.1 = 0.3; d lies within.
  EXPECT_EQ(top->aabb(queue.parameters, *item), (AABB{{-0.4f, 0, -3}, {0.3f, 0.1f, -3}}));

  // The failure ends the whole walk, as it would unwind nested calls, and leaves no trace.
  queue.clear();
  d->fails = true;
  EXPECT_THROW(top->queueForRendering(queue, item), std::runtime_error);
  EXPECT_THAT(queued(), ElementsAre(top.get(), a.get(), b.get(), d.get()));
  queue.clear();
  d->fails = false;
  // If the failed walk had left c pending, it would turn up here a second time or out of place.
  top->queueForRendering(queue, item);
  EXPECT_THAT(queued(), ElementsAre(top.get(), a.get(), b.get(), d.get(), c.get()));
}

struct Observer : util::VisibilityObserver {
  Observer(char name, std::string& events) : name(name), events(events) {}
  void visibilityChanged(bool visible) override { events += {visible ? '+' : '-', name}; }

  char name;
  std::string& events;
};

TEST(VisibilityQueue, ReportsEachChangeOnceAndEntriesFirst) {
  std::string events;
  VisibilityQueue queue;
  const auto frame = [&](std::initializer_list<std::shared_ptr<Observer>> drawn) {
    for (const auto& observer : drawn) queue.queue(observer);
    queue.updateVisibility();
    // Hands over the events of this frame and empties the string, so each expectation sees one
    // frame only.
    return std::exchange(events, "");
  };
  const auto p = make_shared<Observer>('p', events), q = make_shared<Observer>('q', events);
  EXPECT_EQ(frame({p, p}), "+p");
  EXPECT_EQ(frame({p}), "");
  // What appears is reported before what vanishes, even though p was visible first.
  EXPECT_EQ(frame({q}), "+q-p");
  EXPECT_EQ(frame({p}), "+p-q");
  queue.clear();
  // Clearing forgets p without a report: there is no minus, and p counts as new again.
  EXPECT_EQ(frame({p}), "+p");
  EXPECT_EQ(frame({p, make_shared<Observer>('r', events)}), "+r");
  // The test kept no pointer to r, so the queue itself must hold it until its disappearance has
  // been reported.
  EXPECT_EQ(frame({p}), "-r");
}

}  // namespace
}  // namespace core::scenegraph
