#include <gmock/gmock.h>

#include "trevik/estim/PROSAC.h"
#include "trevik/estim/RANSAC.h"

namespace zembrit::estim {
namespace {

using testing::ElementsAre;

// A problem without geometry. Hypothesis k is the model k, and its inliers are the first scores[k]
// items; once the scores run out there are none.
struct Script {
  int items;
  std::vector<int> scores;
  int size() const { return items; }
};

struct Trace {
  int hypotheses = 0;
  int widestSet = 0;
  std::vector<int> fixedItems;
};

template <template <typename, typename, int, typename> typename Engine>
Engine<Script, int, 4, Trace> scriptedEngine(const Script& script, Trace& record) {
  const auto choose = [](auto&, unsigned setSize, int fixedCount, int* sample, int, Trace& trace) {
    trace.widestSet = static_cast<int>(setSize) + fixedCount;
    trace.fixedItems.push_back(fixedCount == 1 ? sample[0] : -1);
    return true;
  };
  const auto compute = [](auto&, const int*, int& model, int, Trace& trace) {
    model = trace.hypotheses++;
    return true;
  };
  const auto score = [](const Script& data, int model, std::vector<int>& flags,
                        homogr::InlierList& inliers, int& count, int, Trace&) {
    count = model < std::ssize(data.scores) ? data.scores[model] : 0;
    inliers.resize(flags.size());
    for (int k = 0; k < data.items; ++k) flags[k] = k < count;
    return true;
  };
  return {script, choose, compute, score, record, 1};
}

class SampleConsensusTest : public testing::Test {
 protected:
  template <template <typename, typename, int, typename> typename Engine>
  int run(const Script& script, int maxIterations = 200, float outlierRatio = 0.9f) {
    trace = {};
    auto engine = scriptedEngine<Engine>(script, trace);
    engine.outlierRatio_ = outlierRatio;
    engine.maxIterations_ = maxIterations;
    return engine.run(model, inliers, bestSample.data());
  }

  Trace trace;
  int model = -7;
  homogr::InlierList inliers;
  std::array<int, 4> bestSample{};
};

TEST_F(SampleConsensusTest, BudgetFollowsTheOutlierRatio) {
  const Script script{};
  auto engine = scriptedEngine<RANSAC>(script, trace);
  for (const auto& [ratio, budget] : {std::pair{0.8f, 2876}, {0.9f, 46050}, {0.0f, 1}}) {
    engine.outlierRatio_ = ratio;
    EXPECT_EQ(engine.hypothesisBudget(), budget);
  }
}

TEST_F(SampleConsensusTest, WithoutOutliersOneHypothesisIsEnough) {
  // No hypothesis finds the inliers that would stop the search, so only the budget ends it.
  for (const float ratio : {0.0f, -0.5f}) {
    EXPECT_EQ(run<RANSAC>({100, {}}, 200, ratio), 1) << ratio;
    EXPECT_EQ(run<PROSAC>({100, {}}, 200, ratio), 1) << ratio;
    EXPECT_EQ(trace.hypotheses, 1) << ratio;
  }
}

TEST_F(SampleConsensusTest, RansacKeepsTheFirstBestAndStopsAtTheExpectedInliers) {
  EXPECT_EQ(run<RANSAC>({100, {}}), 200);
  EXPECT_EQ(model, -7);
  EXPECT_THAT(bestSample, testing::Each(-1));

  EXPECT_EQ(run<RANSAC>({100, {3, 9, 9, 4}}), 200);
  EXPECT_EQ(model, 1);
  EXPECT_EQ(inliers.size(), 9u);

  EXPECT_EQ(run<RANSAC>({100, {3, 9, 10, 50}}), 3);
  EXPECT_EQ(model, 2);
}

TEST_F(SampleConsensusTest, ProsacWidensItsSetOnSchedule) {
  for (const auto& [items, reached] : {std::pair{4, 4}, {10, 5}, {40, 12}, {100, 27}, {700, 151}}) {
    run<PROSAC>({items, {}});
    EXPECT_EQ(trace.widestSet, reached) << items;
  }
  run<PROSAC>({700, {}}, 3);
  EXPECT_THAT(trace.fixedItems, ElementsAre(3, 4, 5));
  run<PROSAC>({4, {}}, 3);
  EXPECT_THAT(trace.fixedItems, ElementsAre(3, -1, -1));
}

TEST_F(SampleConsensusTest, ProsacStopsEarlyOnlyOnAPurePrefixWithEnoughInliers) {
  EXPECT_LT(run<PROSAC>({100, {60}}), 10);
  // 60 of 700 are fewer than the tenth that is expected.
  EXPECT_EQ(run<PROSAC>({700, {60}}), 200);
  EXPECT_LT(trace.widestSet, 70);
  // The stopping count of 3 in 700 does not fit an int.
  EXPECT_EQ(run<PROSAC>({700, {3}}), 200);
}

TEST(ProsacSchedule, APrefixMustBePurerThanChanceWouldMakeIt) {
  // The inliers are every `step`th item from the first on.
  const auto assess = [](int items, int inliers, int step) {
    std::vector<int> flags(items);
    for (int k = 0; k < inliers; ++k) flags[k * step] = 1;
    const auto prefix = ProsacSchedule({4, items, 46050, 200, 0.05f, 0.05f}).assess(flags, inliers);
    return std::pair(prefix.length, prefix.inliers);
  };
  EXPECT_EQ(assess(100, 30, 1), std::pair(30, 30));
  // 6 of the first 11 are purer than a half, but not significantly.
  EXPECT_EQ(assess(100, 50, 2), std::pair(100, 50));
  EXPECT_EQ(assess(100, 20, 2), std::pair(39, 20));
  // The first significant prefix has 7 of 55, where a wrong model may have 9. That ends the search.
  EXPECT_EQ(assess(100, 7, 1), std::pair(100, 7));
  // The bound of the one-sided 5% test: 9 of 59 fall short of its 9.70, 10 of 61 reach its 9.85.
  EXPECT_EQ(assess(100, 9, 1), std::pair(100, 9));
  EXPECT_EQ(assess(100, 10, 1), std::pair(11, 10));
}

TEST(ProsacSchedule, StoppingCountFollowsThePurestPrefix) {
  ProsacSchedule schedule({4, 100, 46050, 200, 0.05f, 0.05f});
  schedule.update({40, 20});
  schedule.update({90, 45});
  // ceil(ln 0.05 / ln(1 - 0.5^4)) = 47
  EXPECT_FALSE(schedule.mayStop(47));
  EXPECT_TRUE(schedule.mayStop(48));
  // Nothing but inliers: one hypothesis is enough.
  schedule.update({30, 30});
  EXPECT_FALSE(schedule.mayStop(1));
  EXPECT_TRUE(schedule.mayStop(2));
}

}  // namespace
}  // namespace zembrit::estim
