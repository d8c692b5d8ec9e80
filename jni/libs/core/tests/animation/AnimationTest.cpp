/*
 * Plays animations and rubber bands against a clock that the tests make up. Both fixtures attach a
 * value to a Timeline and pass times to update(). Animation then looks at what the value's setter
 * heard, while RubberBand reads the value after a frame. State carries over from one update to the
 * next, so the expectations within a test build on the times before them.
 */
#include <gmock/gmock.h>

#include "core/animation/AnimatableValue.h"
#include "core/animation/RubberBounds.h"

namespace core::animation {
namespace {

using testing::ElementsAre;

TEST(Easing, FollowsItsCurves) {
  // PowerIn is t^(2 * parameter), so 0.5 with 1.5 gives 0.5^3 = 0.125. PowerOut mirrors it: 0.25
  // with 1 gives 1 - 0.75^2 = 0.4375. Bounce does not end exactly on 1, and a type outside the
  // enumeration gives 0.
  const struct {
    Easing type;
    float t, parameter, expected;
  } cases[] = {{Easing::Linear, 0.3f, 0, 0.3f},        {Easing::Cosine, 1 / 3.f, 0, 0.25f},
               {Easing::PowerIn, 0.5f, 1, 0.25f},      {Easing::PowerIn, 0.5f, 1.5f, 0.125f},
               {Easing::PowerOut, 0.25f, 1, 0.4375f},  {Easing::PowerOut, 0.5f, 2, 0.9375f},
               {Easing::Bounce, 0.25f, 0, 0.630115f},  {Easing::Bounce, 0.5f, 0, 0.701593f},
               {Easing::Bounce, 0.75f, 0, 0.900907f},  {Easing::Bounce, 1, 0, 1.000054f},
               {Easing::Sine, 0.125f, 2, 1},           {Easing::BackInOut, 0.25f, 2, -0.0625f},
               {Easing::BackInOut, 0.75f, 2, 1.0625f}, {Easing::BackIn, 0.5f, 2, -0.125f},
               {Easing::BackOut, 0.5f, 2, 1.125f},     {static_cast<Easing>(9), 0.5f, 1, 0}};
  for (const auto& [type, t, parameter, expected] : cases) {
    EXPECT_NEAR(ease(t, type, parameter), expected, 2e-6) << static_cast<int>(type) << " at " << t;
  }
}

class Animation : public testing::Test {
 protected:
  // What the setter has heard since the last call.
  std::vector<float> updateAt(std::initializer_list<std::uint64_t> times) {
    for (const std::uint64_t time : times) timeline.update(time);
    return std::exchange(heard, {});
  }

  // Members are built in this order and destroyed in reverse, so the timeline and `heard` exist
  // for as long as `value` and its setter do.
  Timeline timeline;
  std::vector<float> heard;
  AnimatableValue<float> value{timeline, 0, [this](float current) { heard.push_back(current); }};
};

TEST_F(Animation, WaitsMovesAndRests) {
  EXPECT_THAT(updateAt({1, 2}), ElementsAre());
  // Lasts 1000 after a delay of 500, counted from the next update, at 5000. So 5500 gives the
  // start and 5750 a quarter of the way. The second 5750 and the update after the end bring no
  // call.
  value.animateTo(10, 1000, 500);
  EXPECT_THAT(updateAt({5000, 5499}), ElementsAre());
  EXPECT_THAT(updateAt({5500, 5750, 5750, 6500, 7000}), ElementsAre(0, 2.5f, 10));
  EXPECT_FALSE(value.isAnimating());
  // Without duration and delay the setter is called at once, before any update.
  value.animateTo(4, 0, 0);
  EXPECT_THAT(updateAt({}), ElementsAre(4));
}

TEST_F(Animation, EasesTheTimeThatRemains) {
  // The curve is applied to the time left: after a quarter, 1 - 0.75^2 = 0.4375 of 16 is 7. Easing
  // the time gone would give 0.0625 of 16, which is 1.
  value.animateTo(16, 100, 0, {.easing = Easing::PowerIn, .easingParameter = 1});
  EXPECT_THAT(updateAt({1000, 1025}), ElementsAre(0, 7));
}

TEST_F(Animation, Repeats) {
  // Two repeats make three passes. A pass starts one update after the last one ended, so the
  // turning points are heard twice, and 70 brings nothing.
  value.animateTo(1, 10, 0, {.repeat = 2, .swapMode = SwapMode::BackAndForth});
  EXPECT_THAT(updateAt({10, 20, 30, 40, 50, 60, 70}), ElementsAre(0, 1, 1, 0, 0, 1));
  // A count of -1 repeats without end, and the default swap mode jumps back to the start value.
  value.animateTo(2, 10, 0, {.repeat = -1});
  EXPECT_THAT(updateAt({80, 90, 100, 110, 120, 130, 140}), ElementsAre(1, 2, 1, 2, 1, 2, 1));
}

TEST_F(Animation, ADeadValueIsSkippedAndTheOthersKeepTheirOrder) {
  const auto record = [this](float current) { heard.push_back(current); };
  auto dying = std::make_unique<AnimatableValue<float>>(timeline, 5, record);
  AnimatableValue<float> last(timeline, 7, record);
  for (auto* each : {&value, dying.get(), &last}) each->animateTo(9, 10, 0);
  dying.reset();
  EXPECT_THAT(updateAt({1}), ElementsAre(0, 7));
}

TEST_F(Animation, TheDeadAreForgottenAsOthersAreAddedAndTheLivingKeepTheirOrder) {
  constexpr int kAdded = 40'000;
  constexpr std::size_t kFewEntries = 200;
  const auto record = [this](float current) { heard.push_back(current); };
  // Each temporary dies at the end of its statement, so dead entries would pile up unless adding
  // also clears them out. `value` was added before them and must stay ahead of `last`.
  for (int i = 0; i < kAdded; ++i) AnimatableValue<float>(timeline, 1, record);
  EXPECT_LT(timeline.size(), kFewEntries);
  AnimatableValue<float> last(timeline, 7, record);
  for (auto* each : {&value, &last}) each->animateTo(9, 10, 0);
  EXPECT_THAT(updateAt({1}), ElementsAre(0, 7));
}

class RubberBand : public testing::Test {
 protected:
  RubberBand() { timeline.add(band); }

  float nextFrame() {
    // Microseconds at 60 frames a second, computed from the frame number so that rounding errors
    // do not add up.
    timeline.update(1 + ++frame * 1'000'000 / 60);
    return band->value();
  }

  Timeline timeline;
  std::uint64_t frame = 0;
  const std::shared_ptr<RubberBounds<float>> band = std::make_shared<RubberBounds<float>>(
      RubberBounds<float>::Limits{0.8f, 3, 0.6f, 6, 20, 60}, 1);
};

TEST_F(RubberBand, SpringsBackAndStopsOnTheBound) {
  band->set(3.5f, 0, true);
  // The first frame after set() has no earlier time to measure from, so the value has not moved
  // yet.
  EXPECT_EQ(nextFrame(), 3.5f);
  EXPECT_NEAR(nextFrame(), 3.491667f, 5e-6);
  EXPECT_NEAR(nextFrame(), 3.471076f, 5e-6);
  for (int update = 3; update < 22; ++update) EXPECT_GT(nextFrame(), 3);
  EXPECT_EQ(nextFrame(), 3);
  EXPECT_EQ(nextFrame(), 3);

  band->set(0.7f, 0, true);
  for (int update = 0; update < 30; ++update) EXPECT_LE(nextFrame(), 0.8f);
  EXPECT_EQ(band->value(), 0.8f);
}

TEST_F(RubberBand, AClockThatGoesBackCountsAsNoTime) {
  band->set(3.5f, 0, true);
  nextFrame();
  const float moving = nextFrame();
  timeline.update(1);
  EXPECT_EQ(band->value(), moving);
  EXPECT_GT(nextFrame(), 3);
}

TEST_F(RubberBand, SpringsBackFromARangeThatShrankWhileItRested) {
  band->set(2.5f, 0, true);
  // If these two seconds at rest counted as elapsed time, the first step after the range shrinks
  // would be far larger than that of one frame.
  for (int update = 0; update < 120; ++update) EXPECT_EQ(nextFrame(), 2.5f);
  band->setSoftRange(0.8f, 2);
  // One frame of h = 1/60 s: the velocity becomes 60 h (2 - 2.5), and the value 2.5 - 30 h^2.
  EXPECT_NEAR(nextFrame(), 2.491667f, 5e-6);
  EXPECT_LT(nextFrame(), 2.491667f);
}

TEST_F(RubberBand, CoastsOnlyOnceReleasedAndNeverPassesItsLimits) {
  // While the band is not active, its velocity of 2 is kept but does not move the value.
  band->set(1, 2, false);
  nextFrame();
  EXPECT_EQ(nextFrame(), 1);
  band->setActive(true);
  EXPECT_EQ(nextFrame(), 1);
  EXPECT_NEAR(nextFrame(), 1.025f, 1e-5);
  const float released = band->value();
  band->setActive(false);
  nextFrame();
  band->setActive(true);
  EXPECT_EQ(nextFrame(), released) << "the time it was held is not coasted over";

  for (const auto& [bounce, limit] : {std::pair{true, 6.f}, {false, 3.f}}) {
    band->setBounce(bounce);
    // A velocity of 1000 covers about 17 in one frame, which is past either limit: 6 with bounce,
    // and the soft bound 3 without.
    band->set(1, 1000, true);
    nextFrame();
    EXPECT_EQ(nextFrame(), limit);
  }
}

}  // namespace
}  // namespace core::animation
