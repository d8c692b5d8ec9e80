/*
 * Tests how a scene graph is turned into a frame, a flat list of items with matrices and inherited
 * modifiers. Evaluation walks from the root down: drivers are combined into a local matrix, the
 * parent's world is put in front, and modifiers are gathered along the path and collapsed by kind.
 * The camera is placed by a walk of its own. Items come from a pool when one is set and return to
 * it when the frame is dropped. The last cases cover the value rules of single modifiers.
 */
#include "core/scenegraph/modifiers/AnchorModifier.h"
#include "core/scenegraph/modifiers/MaterialModifier.h"
#include "core/scenegraph/modifiers/SimpleAnimatableModifier.h"
#include "scenegraph/SceneFixture.h"

namespace core::scenegraph {
namespace {

using namespace modifiers;
using Evaluation = SceneFixture;

// Fixes the tags at compile time, so that a changed one stops the build.
static_assert(OpacityModifier::kTag == 1869636468 && MaterialModifier::kTag == 0x6D617472);

TEST_F(Evaluation, ListsEnabledNodesInPreOrder) {
  root->setLabel("R");
  add(add(root, "A"), "A1");
  const auto hidden = add(root, "hidden");
  hidden->setEnabled(false);
  // A disabled node hides what is below it and keeps the drivers there from running, not just from
  // being listed.
  add(hidden, "below", {make_shared<CallbackDriver>([](auto&, auto&) { ADD_FAILURE(); })});
  add(root, "B");

  std::vector<std::string> labels;
  const auto frame = evaluate();
  for (const auto& item : frame->items) labels.push_back(item->node->label());
  EXPECT_THAT(labels, ElementsAre("R", "A", "A1", "B"));
  EXPECT_THAT([] { Frame::construct({}); },
              FailsWith("Frame::construct: no scene graph set in frame parameters"));
}

TEST_F(Evaluation, MakesAMissingRootUnderTheMutex) {
  parameters.sceneGraph = make_shared<SceneGraph>();
  // The caller already holds the mutex here, as a rendering thread does, so making the root must
  // not wait for it.
  const std::lock_guard lock(parameters.sceneGraph->mutex());
  EXPECT_EQ(Frame::construct(parameters)->items.size(), 1u);
}

TEST_F(Evaluation, TheLastDriverActsFirstAndDriversSeeTheParentsWorld) {
  const auto disabled = constant(scaleMatrix(9));
  disabled->setEnabled(false);
  Matrix4f seen;
  const auto spy = make_shared<CallbackDriver>([&](auto&, auto& item) { seen = item.world; });
  const auto parent = add(root, "", {constant(translationMatrix(1, 0, 0))});
  // The local matrix is the product in list order, so the last driver touches a point first: (1,
  // 0, 0) turns to (0, 1, 0), moves to (0, 3, 0), and the parent takes it to (1, 3, 0).
  const auto child = add(parent, "",
                         {constant(translationMatrix(0, 2, 0)), disabled, spy,
                          constant(rotationMatrix(Axis::Z, kPi / 2))});

  const Frame::Item item = itemOf(child);
  const Eigen::Vector4f point(1, 0, 0, 1);
  EXPECT_THAT((item.world * point).eval(), MatrixNear(Eigen::Vector4f(1, 3, 0, 1), 1e-6));
  EXPECT_THAT((item.local * point).eval(), MatrixNear(Eigen::Vector4f(0, 3, 0, 1), 1e-6));
  // The world that a driver is handed is still the parent's; the node's own local matrix is not in
  // it yet.
  EXPECT_THAT(seen, Near(translationMatrix(1, 0, 0)));
}

TEST_F(Evaluation, ADriverMayReplaceWhatItsNodeHolds) {
  const auto node = add(root);
  const auto saboteur = make_shared<CallbackDriver>([](auto&, const Frame::Item& item) {
    item.node->setDrivers({});
    item.node->setModifiers({});
  });
  // The list holds the sole reference to the second driver, so the evaluation must keep the old
  // list alive while the first one empties it. That frame still scales by 2; the next finds no
  // drivers.
  node->setDrivers({saboteur, constant(scaleMatrix(2))});
  EXPECT_THAT(itemOf(node).local, Near(scaleMatrix(2)));
  EXPECT_THAT(itemOf(node).local, Near(kIdentity));
}

TEST_F(Evaluation, ModifiersPassDownAndCollapseByKind) {
  const auto half = make_shared<OpacityModifier>(0.5f), off = make_shared<OpacityModifier>(0.1f);
  off->setEnabled(false);
  const auto anchor = make_shared<AnchorModifier>();
  root->setModifiers({half, off, anchor, make_shared<RenderPassModifier>(300),
                      make_shared<SizeModifier>(2.f), make_shared<AABBFitModifier>(false)});
  const auto child = add(root), sibling = add(root);
  // The same modifier may be listed twice and then counts twice: with the parent's, 0.5 * 0.5 *
  // 0.5 = 0.125. The disabled 0.1 is left out. A render pass does not multiply; the nearest one
  // wins.
  child->setModifiers({make_shared<RenderPassModifier>(400), half, half});

  const Modifiers ofChild = itemOf(child).modifiers;
  EXPECT_EQ(ofChild.collapsedValue<OpacityModifier>(), 0.125f);
  EXPECT_EQ(ofChild.collapsedValue<RenderPassModifier>(), 400);
  EXPECT_EQ(ofChild.collapsedModifier<AnchorModifier>(), anchor.get());
  // Size and fit exclusion belong to the node that carries them and are not handed down.
  EXPECT_EQ(ofChild.collapsedModifier<SizeModifier>(), nullptr);
  EXPECT_EQ(ofChild.collapsedModifier<AABBFitModifier>(), nullptr);
  EXPECT_EQ(ofChild.collapsedModifier<BrightnessModifier>(), nullptr);
  EXPECT_EQ(itemOf(sibling).modifiers.collapsedValue<RenderPassModifier>(), 300);
  EXPECT_EQ(itemOf(root).modifiers.collapsedValue<SizeModifier>(), 2);
}

TEST_F(Evaluation, TheBaseActsAsAParentWhoseFlagsDoNotCountAtTheRoot) {
  const auto off = make_shared<OpacityModifier>(0.5f);
  off->setEnabled(false);
  // The root takes over base modifiers without the two checks made between nodes: a disabled one
  // counts, and the size, which no child would inherit, arrives. From the root on down the usual
  // rule holds again, so the child sees no size.
  parameters.baseModifiers = {off, make_shared<SizeModifier>(2.f)};
  parameters.baseMatrix = scaleMatrix(3);
  const auto child = add(root);
  EXPECT_EQ(itemOf(root).modifiers.collapsedValue<SizeModifier>(), 2);
  EXPECT_EQ(itemOf(child).modifiers.collapsedValue<SizeModifier>(), std::nullopt);
  EXPECT_EQ(itemOf(child).modifiers.collapsedValue<OpacityModifier>(), 0.5f);
  EXPECT_THAT(itemOf(child).world, Near(scaleMatrix(3)));
}

TEST_F(Evaluation, TheCameraIsPlacedByItsWholePathEvenWhenHidden) {
  root->setDrivers({constant(translationMatrix(1, 0, 0))});
  const auto rig = add(root, "", {constant(translationMatrix(0, 2, 0))});
  rig->setEnabled(false);
  rig->setModifiers({make_shared<SizeModifier>(2.f)});
  parameters.camera = add<Camera>(rig, "", {constant(translationMatrix(0, 0, 3))});
  parameters.camera->setProjection(scaleMatrix(5));
  parameters.baseMatrix = scaleMatrix(7);

  // The camera is outside the evaluated subtree, so its path is followed from the top of the
  // graph: 1, 2 and 3 add up and the view is the inverse. The base matrix does not enter into it.
  parameters.root = add(root);
  const Frame::Parameters fromTheTop = evaluate()->parameters;
  EXPECT_THAT(fromTheTop.viewMatrix, Near(translationMatrix(-1, -2, -3)));
  EXPECT_THAT(fromTheTop.projectionMatrix, Near(scaleMatrix(5)));
  EXPECT_EQ(fromTheTop.cameraItem.node, parameters.camera);
  // The size of the rig reaches the camera's item, although an ordinary child would not inherit
  // it.
  EXPECT_EQ(fromTheTop.cameraItem.modifiers.collapsedValue<SizeModifier>(), 2);

  // When the root lies on the camera's path, the path begins there and the offset of 1 above it
  // drops out. The rig is disabled, so there are no items, yet the camera is still placed.
  parameters.root = rig;
  EXPECT_THAT(evaluate()->parameters.viewMatrix, Near(translationMatrix(0, -2, -3)));
  EXPECT_THAT(evaluate()->items, IsEmpty());
}

TEST_F(Evaluation, TheSecondFrameMakesNoNewItem) {
  for (int i = 0; i < 1200; ++i) add(root);
  parameters.itemPool = make_shared<FrameItemPool>();
  // The frame is dropped at once, which returns its items: 1200 children and the root. The second
  // frame has to be kept, or its items would be back in the pool before they are counted.
  evaluate();
  EXPECT_EQ(parameters.itemPool->freeCount(), 1201u);
  const auto second = evaluate();
  EXPECT_EQ(parameters.itemPool->freeCount(), 0u);
}

TEST(ItemPool, HandsOutTheOldestItemReset) {
  const auto pool = make_shared<FrameItemPool>();
  const auto node = make_shared<Node>();
  auto first =
      pool->acquireInstance({scaleMatrix(2), kIdentity, {make_shared<SizeModifier>()}, node});
  auto second = pool->acquireInstance();
  EXPECT_EQ(first->node, node);
  // Kept just to compare addresses; the pool still owns the item after the reset below.
  const Frame::Item* const oldest = first.get();
  first.reset();
  second.reset();
  // An item lets go of its node when it returns, not when it is handed out again, so a waiting
  // item keeps no node alive.
  EXPECT_EQ(node.use_count(), 1);

  const auto again = pool->acquireInstance();
  EXPECT_EQ(again.get(), oldest);
  EXPECT_EQ(again->world, kIdentity);
  EXPECT_TRUE(again->modifiers.empty());
}

TEST(ItemPool, ItemsInUseSurviveItsClearingAndItsDeath) {
  auto pool = make_shared<FrameItemPool>();
  auto inUse = pool->acquireInstance();
  // Dropped at once, so that clearing finds a free item to remove.
  pool->acquireInstance();
  pool->clear();
  // An item handed out before the clearing does not come back to the pool, so the count stays 0.
  inUse.reset();
  EXPECT_EQ(pool->freeCount(), 0u);

  const auto node = make_shared<Node>();
  inUse = pool->acquireInstance();
  inUse->node = node;
  pool.reset();
  // With the pool gone the item is destroyed on release and still gives up its node.
  inUse.reset();
  EXPECT_EQ(node.use_count(), 1);
}

TEST(Modifier, OpacityIsClampedAlsoWhenAnimated) {
  OpacityModifier plain;
  for (const auto& [given, stored] :
       {std::pair{1.7f, 1.f}, {-0.3f, 0.f}, {0.4f, 0.4f}, {NAN, 0.f}}) {
    plain.setValue(given);
    EXPECT_EQ(plain.value(), stored) << given;
  }

  animation::Timeline timeline;
  SimpleAnimatableModifier<OpacityModifier> animated(timeline, 0);
  // The value itself may run past the range. After a quarter of the time it is 2 * 0.25 = 0.5,
  // where a target clamped to 1 would give 0.25; after three quarters it is 1.5 and reads as 1.
  animated.animatedValue().animateTo(2, 100, 0);
  timeline.update(1000);
  timeline.update(1025);
  EXPECT_EQ(animated.value(), 0.5f);
  timeline.update(1075);
  EXPECT_EQ(animated.value(), 1);
}

TEST(Modifier, AMaterialOverridesOnlyWhatWasSet) {
  MaterialModifier modifier("skin");
  modifier.setOpacity(1.5f);
  modifier.setAmbientColor({0.1f, 0.2f, 0.3f, 0.4f});
  modifier.setUseLighting(true);
  // Setting no texture counts as setting one, so the override can take a texture away.
  modifier.setTexture(nullptr);

  const MaterialOverride value = modifier.value();
  EXPECT_EQ(value.material.name_, "skin");
  EXPECT_THAT(value.material.ambient_, ElementsAre(0.1f, 0.2f, 0.3f, 0.4f));
  // The opacity travels in the fourth component of the specular colour, unclamped here, and does
  // not mark that colour as set.
  EXPECT_THAT(value.material.specular_, ElementsAre(1, 1, 1, 1.5f));
  EXPECT_EQ(value.material.lightingMode_, model::LightingMode::Directional);
  EXPECT_TRUE(value.hasOpacity && value.hasAmbient && value.hasLightingMode && value.hasTexture);
  EXPECT_FALSE(value.hasDiffuse || value.hasSpecular || value.hasShininess || value.hasUseBlending);
}

}  // namespace
}  // namespace core::scenegraph
