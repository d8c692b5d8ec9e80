/*
 * Tests taking content off its tracked targets and showing it in front of the camera. The target
 * that faces the camera best becomes the reference; the content moves under helper nodes placed
 * relative to it, below a node that a fit driver scales into view. The cases check the resulting
 * tree, the flight and the fades over time, that bad arguments change nothing, and that detaching
 * may run on one thread while another evaluates frames. The timeline carries the animations, so it
 * must be updated for them to advance.
 */
#include <thread>

#include "core/scenegraph/Detachment.h"
#include "core/scenegraph/modifiers/MaterialModifier.h"
#include "scenegraph/SceneFixture.h"

namespace core::scenegraph {
namespace {

using namespace modifiers;

Matrix4f pose(float x, float degrees) {
  return translationMatrix(x, 0, -5) * rotationMatrix(Axis::Y, degrees * kPi / 180);
}

TEST(BestFacing, IsTheFirstOfTheLeastTurnedWhateverItsScale) {
  // A zero matrix has no direction to compare. It loses even to a target turned by 170 degrees,
  // but index 0 still comes back when there is nothing better; -1 is kept for an empty list.
  const Matrix4f broken = Matrix4f::Zero();
  EXPECT_EQ(chooseBestFacingHelper({}), -1);
  EXPECT_EQ(chooseBestFacingHelper({{pose(0, 30) * scaleMatrix(9), {}}, {pose(0, -10), {}}}), 1);
  EXPECT_EQ(chooseBestFacingHelper({{pose(0, 10), {}}, {pose(1, 10), {}}}), 0);
  EXPECT_EQ(chooseBestFacingHelper({{broken, {}}, {pose(0, 170), {}}}), 1);
  EXPECT_EQ(chooseBestFacingHelper({{broken, {}}, {broken, {}}}), 0);
}

class Detachment : public SceneFixture {
 protected:
  Detachment() {
    camera->setPerspective(kPi / 4, 1.5f, 0.1f, 10, false);
    giveBox(content, {{-1, -1, 0}, {1, 1, 0}});
  }

  // The second helper is turned by 10 degrees against 30, so it is the best one and the first is
  // placed relative to it. The first alone brings content.
  DetachmentResult detach(const std::shared_ptr<Node>& to, std::uint64_t duration) {
    return detachWithBestFacingCameraHelper(to, {{pose(1, 30), {content}}, {pose(0, 10), {}}},
                                            camera, 1, drivers::Orientation::Upright, duration,
                                            timeline, 0.3f);
  }

  float opacityAt(std::uint64_t time, const std::shared_ptr<Node>& node) {
    // The timeline and the frame must see the same time, and an animation starts at the first
    // update after it was asked for.
    timeline.update(parameters.timestamp = time);
    return itemOf(node).modifiers.collapsedValue<OpacityModifier>().value();
  }

  animation::Timeline timeline;
  const std::shared_ptr<Camera> camera = make_shared<Camera>();
  const std::shared_ptr<Node> anchor = add(root), content = add(anchor), stage = add(root);
};

TEST_F(Detachment, MovesContentAndKeepsTheTargetsRelativeToTheBest) {
  const DetachmentResult result = detach(stage, 0);
  EXPECT_THAT(anchor->children(), IsEmpty());
  EXPECT_THAT(stage->children(), ElementsAre(result.root));
  EXPECT_THAT(result.helperNodes[0]->children(), ElementsAre(content, result.imageNodes[0]));
  // This is the inverse of pose(0, 10) times pose(1, 30): the offset of 1 turned back by 10
  // degrees is (cos 10, 0, sin 10) = (0.98481, 0, 0.17365), and 30 - 10 = 20 degrees are pi / 9.
  // The best helper itself needs no driver, since its relative pose is the identity.
  EXPECT_THAT(itemOf(result.helperNodes[0]).local,
              Near(translationMatrix(0.98481f, 0, 0.17365f) * rotationMatrix(Axis::Y, kPi / 9)));
  EXPECT_EQ(result.helperNodes[1]->drivers(), nullptr);
  EXPECT_THAT(*result.root->children().at(0)->drivers(), ElementsAre(result.aabbFitDriver));

  ASSERT_THAT(result.backdropNodes, ElementsAre(nullptr, result.imageNodes[1]->children().at(0)));
  const Frame::Item backdrop = itemOf(result.backdropNodes[1]);
  EXPECT_THAT(backdrop.local, Near(translationMatrix(0, 0, -0.03f) * scaleMatrix(1.2f, 1.2f, 1)));
  EXPECT_EQ(backdrop.modifiers.collapsedValue<RenderPassModifier>(), 150);
  // Without depth writes the backdrop cannot hide what is drawn after it.
  EXPECT_EQ(backdrop.modifiers.collapsedValue<DepthMaskModifier>(), false);
  EXPECT_EQ(itemOf(result.imageNodes[0]).modifiers.collapsedValue<RenderPassModifier>(), 160);

  clearDetachNode(*stage);
  EXPECT_THAT(stage->children(), IsEmpty());
  // Clearing empties the stage but leaves the content under its old helper, so whoever wants it
  // back in the scene has to move it.
  EXPECT_EQ(content->parent(), result.helperNodes[0]);
}

TEST_F(Detachment, FliesInAndFades) {
  const DetachmentResult result = detach(stage, 1'000'000);
  const auto &image = result.imageNodes[0], &backdrop = result.backdropNodes[1];
  EXPECT_EQ(opacityAt(1, image), 0);
  const Frame::Item fitItem = itemOf(result.root->children().at(0));
  // At the start of the flight the pose of the best target is still applied in full after the fit,
  // and so the content sets out turned as it was seen.
  EXPECT_THAT(fitItem.local,
              Near(result.aabbFitDriver->transform(parameters, fitItem) * pose(0, 10)));

  result.showImageNodes();
  // The flight began at 1 and lasts 1'000'000. The backdrop is still hidden after 0.8 of it and
  // half visible after 0.9.
  EXPECT_EQ(opacityAt(800'001, backdrop), 0);
  EXPECT_EQ(opacityAt(900'001, backdrop), 0.5f);

  result.setImageNodesDimmed(true);
  // Dimming counts from this update, not from the call, so the backdrop is still at its full
  // opacity here.
  EXPECT_EQ(opacityAt(2'000'000, backdrop), 1);
  EXPECT_EQ(opacityAt(2'200'000, image), 0.75f);
  EXPECT_EQ(opacityAt(2'300'000, backdrop), 0.5f);
  EXPECT_EQ(result.aabbFitDriver->pitch(), 0.3f);
}

TEST_F(Detachment, IsRefusedBeforeAnythingMoves) {
  // The target lies below the content that would move, which would close a loop in the tree.
  EXPECT_THROW(detach(add(content), 0), std::runtime_error);
  EXPECT_THROW(detach(nullptr, 0), std::runtime_error);
  EXPECT_THAT([&] { detachWithBestFacingCameraHelper(stage, {}, camera, 1, {}, 0, timeline, 0); },
              FailsWith("detachWithBestFacingCameraHelper: detachmentHelpers cannot be empty"));
  EXPECT_THAT(anchor->children(), ElementsAre(content));
}

TEST_F(Detachment, WhatDetachmentsLeaveOnTheTimelineIsForgottenWithoutAFrame) {
  constexpr int kRounds = 2'000;
  constexpr std::size_t kFewEntries = 200;
  // No update runs between the rounds, so entries dropped only while updating would pile up to at
  // least one for each round. The content goes back to the anchor each time because clearing does
  // not return it.
  for (int round = 0; round < kRounds; ++round) {
    detach(stage, 1'000'000);
    clearDetachNode(*stage);
    content->removeFromParent();
    anchor->addChild(content);
  }
  EXPECT_LT(timeline.size(), kFewEntries);
}

// Under the sanitizers this finds races, dangling pointers and locks taken in the wrong order.
TEST_F(Detachment, MayRunWithEverySetterWhileFramesAreEvaluated) {
  const auto material = make_shared<MaterialModifier>("skin");
  const auto setEverything = [&] {
    content->setModifiers({material, make_shared<OpacityModifier>()});
    content->setLabel(std::string(40, 'x'));
    giveBox(content, {{-1, -1, 0}, {1, 1, 1}});
    material->setTexture(nullptr);
    camera->setPerspective(1, 1, 1, 2, false);
  };
  // This runs during the evaluation, when the rendering thread already holds the graph's mutex.
  // The setters must therefore work with and without it held by their caller.
  const auto callback = make_shared<CallbackDriver>([&](auto&, auto&) { setEverything(); });
  parameters.camera = camera;
  parameters.itemPool = make_shared<FrameItemPool>();

  std::atomic<bool> finished = false;
  std::thread app([&] {
    for (int round = 0; round < 200; ++round) {
      content->setDrivers({callback, constant(kIdentity)});
      // The content is not put back between rounds, so from the second on it is taken from the
      // helper of the round before.
      const DetachmentResult result = detach(stage, 50'000);
      result.setImageNodesDimmed(true);
      result.aabbFitDriver->setZoom(5, 1, false);
      result.aabbFitDriver->setAllowsYawAndPitch(true);
      setEverything();
      clearDetachNode(*stage);
    }
    finished = true;
  });
  rendering::RenderQueue queue;
  while (!finished) {
    queue.clear();
    // Gives the other thread a chance at the mutex, which this loop would otherwise take again
    // almost at once.
    std::this_thread::yield();
    const std::lock_guard lock(graph->mutex());
    timeline.update(parameters.timestamp += 16'667);
    const auto frame = Frame::construct(parameters);
    frame->queueForRendering(queue);
    for (const auto& item : frame->items) EXPECT_TRUE(item->world.allFinite());
  }
  app.join();
  EXPECT_THAT(stage->children(), IsEmpty());
}

}  // namespace
}  // namespace core::scenegraph
