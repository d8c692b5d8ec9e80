#include <gmock/gmock.h>
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MediaFixture.h"
#include "core/scenegraph/RenderQueue.h"
#include "viewer/media/AudioRenderableBase.h"
#include "viewer/media/VideoRenderableBase.h"

namespace core::rendering::opengl::renderables {
namespace {

using model::feed;
using scenegraph::AABB;

/// Writes down where it is queued and when it is reset. Its box reaches from x = 0.5 to `right`.
struct Marker : AbstractRenderable {
  Marker(std::string name, float right, std::string& trace)
      : name(std::move(name)), right(right), trace(trace) {}

  void queueForRendering(RenderQueue&, const std::shared_ptr<Frame::Item>& item) override {
    trace += name + "@" + std::to_string(std::lround(item->world(0, 3) * 1000)) + " ";
  }
  AABB aabb(const Frame::Parameters&, const Frame::Item&) const override {
    return {{0.5f, 0, 0}, {right, 0, 0}};
  }
  void render(const Frame::Parameters&, const Frame::Item&) override {}
  void reset() override { trace += name + " "; }

  std::string name;
  float right;
  std::string& trace;
};

struct Video : VideoRenderableBase {
  Video(std::shared_ptr<model::VideoTextureBase> texture, Options options)
      : VideoRenderableBase(nullptr, std::move(texture), nullptr, std::move(options)) {}
};

/// What is shown after some input.
struct Shown {
  std::string inputs;
  std::string queued;
  float left, right;
};

class MediaRenderableTest : public testing::Test {
 protected:
  std::shared_ptr<Marker> marker(const char* name, float right) {
    return std::make_shared<Marker>(name, right, trace);
  }

  std::shared_ptr<AudioRenderableBase> newAudio(bool autoPause, bool autoPlay) {
    return AudioRenderableBase::create(
        player, nullptr,
        {marker("stopped", 1), marker("playing", 2), marker("opening", 3), autoPause, autoPlay});
  }

  void expectShows(AbstractRenderable& renderable, const Shown& shown) {
    SCOPED_TRACE(shown.inputs);
    RenderQueue queue;
    queue.parameters.itemPool = std::make_shared<scenegraph::FrameItemPool>();
    const auto item = std::make_shared<scenegraph::FrameItem>();
    // The node's z axis is the world's x axis, ten times as long.
    item->world << 0, 0, 10, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1;
    renderable.queueForRendering(queue, item);
    EXPECT_EQ(std::exchange(trace, {}), shown.queued);
    ASSERT_FALSE(queue.entries.empty());
    EXPECT_EQ(queue.entries[0].renderable.get(), &renderable);
    EXPECT_EQ(queue.entries[0].key.at(0), 300u);
    const AABB box = renderable.aabb(queue.parameters, *item);
    EXPECT_EQ(std::pair(box.min.x(), box.max.x()), std::pair(shown.left, shown.right));
  }

  std::string trace;
  const std::shared_ptr<model::RecordingPlayer> player = std::make_shared<model::RecordingPlayer>();
};

TEST_F(MediaRenderableTest, AudioFollowsVisibilityAsItsFlagsSay) {
  const struct {
    bool autoPause, autoPlay;
    const char* inputs;
    const char* calls;
    bool isPlaying;
  } cases[] = {
      {true, true, "VOvV", "open play pause play ", true},
      {true, true, "VOpvV", "open play pause play ", true},
      {true, true, "VOevV", "open play stop ", false},
      {true, true, "VvOV", "open pause play ", true},
      {true, true, "VOw", "open play ", false},
      {true, false, "VvV", "", false},
      {false, true, "VOv", "open play ", true},
      {false, true, "VOpvV", "open play pause ", false},
      {false, false, "POV", "open pause play ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputs);
    const auto audio = newAudio(c.autoPause, c.autoPlay);
    feed(*audio, *player, c.inputs);
    EXPECT_EQ(player->take(), c.calls);
    EXPECT_EQ(audio->isPlaying(), c.isPlaying);
  }
}

TEST_F(MediaRenderableTest, AudioPlaysWhenItOpensAtOnceAndOutlivesItsPredecessor) {
  player->opensAtOnce = true;
  auto predecessor = newAudio(true, true);
  const auto audio = newAudio(true, true);
  predecessor.reset();
  audio->visibilityChanged(true);
  EXPECT_EQ(player->take(), "open play ");
}

TEST_F(MediaRenderableTest, AudioShowsTheOverlayOfItsState) {
  const auto audio = newAudio(false, false);
  const Shown steps[] = {{"", "stopped@20 ", 0.5f, 1},  {"P", "opening@20 ", 0.5f, 3},
                         {"o", "stopped@20 ", 0.5f, 1}, {"PO", "", 0, 0},
                         {"V", "playing@20 ", 0.5f, 2}, {"w", "playing@20 ", 0.5f, 2},
                         {"p", "stopped@20 ", 0.5f, 1}, {"Pe", "stopped@20 ", 0.5f, 1}};
  for (const Shown& step : steps) {
    feed(*audio, *player, step.inputs);
    expectShows(*audio, step);
  }
  audio->reset();
  EXPECT_EQ(trace, "stopped playing opening ");
}

// Without a GL context the quad is not queued; its box, from -2 to 2, tells that it is shown.
TEST_F(MediaRenderableTest, VideoShowsTheLayersOfItsState) {
  const auto texture = std::make_shared<model::WideVideo>(player, true);
  const auto video = std::make_shared<Video>(
      texture, Video::Options{marker("idle", 5), marker("done", 6), marker("opening", 7),
                              marker("buffering", 8)});
  video->setPreviewRenderable(marker("preview", 9));
  const Shown steps[] = {{"", "preview@-20 idle@20 ", 0.5f, 5},
                         {"P", "preview@-20 opening@20 ", 0, 9},
                         {"o", "preview@-20 idle@20 ", 0.5f, 5},
                         {"PO", "", -2, 2},
                         {"V", "", -2, 2},
                         {"w", "buffering@20 ", -2, 2},
                         {"p", "", -2, 2},
                         {"Pe", "preview@-20 done@20 ", 0.5f, 6}};
  for (const Shown& step : steps) {
    feed(*texture, *player, step.inputs);
    expectShows(*video, step);
  }
  video->reset();
  EXPECT_EQ(std::exchange(trace, {}), "preview idle done opening buffering ");

  const auto plain = std::make_shared<Video>(texture, Video::Options());
  expectShows(*plain, {"done, without a preview", "", -2, 2});
  plain->setPreviewRenderable(marker("preview", 9));
  expectShows(*plain, {"done, with a preview", "preview@-20 ", 0, 9});
  EXPECT_THROW(plain->setPreviewRenderable(plain), std::runtime_error);
}

/// A marker that also writes "~" and its name down as it dies.
struct DyingMarker : Marker {
  using Marker::Marker;
  DyingMarker(const DyingMarker&) = delete;
  DyingMarker& operator=(const DyingMarker&) = delete;
  ~DyingMarker() override { trace += "~" + name + " "; }
};

// The layers die in the order in which the members that hold them die, the last declared first,
// whether the medium is the first to die or dies as a layer of another.
TEST_F(MediaRenderableTest, MediaLetGoOfTheirLayersInTheOrderOfTheirMembers) {
  const auto dying = [&](const char* name) {
    return std::make_shared<DyingMarker>(name, 1, trace);
  };
  const auto audio = [&] {
    return AudioRenderableBase::create(
        player, nullptr, {dying("stopped"), dying("playing"), dying("opening"), false, false});
  };
  const auto texture = std::make_shared<model::WideVideo>(player, true);
  const auto video = [&](std::shared_ptr<AbstractRenderable> preview) {
    const auto made = std::make_shared<Video>(
        texture,
        Video::Options{dying("idle"), dying("done"), dying("opening"), dying("buffering")});
    made->setPreviewRenderable(std::move(preview));
    return made;
  };
  const auto released = [&](std::shared_ptr<AbstractRenderable> medium) {
    trace.clear();
    medium.reset();
    return std::exchange(trace, {});
  };

  EXPECT_EQ(released(audio()), "~opening ~playing ~stopped ");
  EXPECT_EQ(released(video(dying("preview"))), "~preview ~buffering ~opening ~done ~idle ");
  EXPECT_EQ(released(video(audio())),
            "~opening ~playing ~stopped ~buffering ~opening ~done ~idle ");
}

// Runs `work` on a thread whose stack holds a few thousand nested calls at most.
void onSmallStack(const std::function<void()>& work) {
  constexpr std::size_t kStackBytes = 256 * 1024;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  const auto run = [](void* job) -> void* {
    (*static_cast<const std::function<void()>*>(job))();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

using Shells = std::vector<AbstractRenderable*>;

/// A medium that shows another: an idle video as its preview, a stopped audio as its overlay.
enum class Shell { Video, Audio };

/// Puts `depth` media around the leaf, noting each in `shells`, and returns the outermost.
std::shared_ptr<AbstractRenderable> chain(Shell shell, int depth,
                                          std::shared_ptr<AbstractRenderable> leaf,
                                          const std::shared_ptr<model::PlayerBase>& player,
                                          Shells& shells) {
  if (shell == Shell::Audio) {
    for (int level = 0; level < depth; ++level) {
      leaf = AudioRenderableBase::create(player, nullptr,
                                         {std::move(leaf), nullptr, nullptr, false, false});
      shells.push_back(leaf.get());
    }
    return leaf;
  }
  // From the top down, so that each preview, which shows nothing yet, is checked for a cycle at
  // once: from the bottom up, the checks take a time of the square of the depth.
  const auto texture = std::make_shared<model::WideVideo>(player, true);
  const auto top = std::make_shared<Video>(texture, Video::Options());
  shells.push_back(top.get());
  std::shared_ptr<Video> bottom = top;
  for (int level = 1; level < depth; ++level) {
    auto next = std::make_shared<Video>(texture, Video::Options());
    shells.push_back(next.get());
    bottom->setPreviewRenderable(next);
    bottom = std::move(next);
  }
  bottom->setPreviewRenderable(std::move(leaf));
  return top;
}

// Each renderable shows the next, deeper than the stack could nest the calls. Each medium's box
// holds all that it shows, so queueing takes a time of the square of the depth.
TEST_F(MediaRenderableTest, MediaThatShowMediaToAnyDepthAreQueuedMeasuredResetAndFreed) {
  constexpr int kDepth = 2'000;
  const struct {
    Shell shell;
    // Of the leaf, in the trace: 20 for each level, as in expectShows.
    int leafX;
    float left;
  } cases[] = {{Shell::Video, -20 * kDepth, 0}, {Shell::Audio, 20 * kDepth, 0.5f}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.shell == Shell::Video ? "video" : "audio");
    onSmallStack([&] {
      Shells shells;
      std::shared_ptr<AbstractRenderable> shown =
          chain(each.shell, kDepth, marker("leaf", 9), player, shells);

      RenderQueue queue;
      queue.parameters.itemPool = std::make_shared<scenegraph::FrameItemPool>();
      const auto item = std::make_shared<scenegraph::FrameItem>();
      item->world << 0, 0, 10, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1;
      shown->queueForRendering(queue, item);
      // Each once, in view or culled far off; the last reaches the leaf.
      Shells queued;
      for (const auto& entry : queue.entries) queued.push_back(entry.renderable.get());
      for (const auto& entry : queue.culledEntries) queued.push_back(entry.renderable.get());
      EXPECT_THAT(queued, testing::UnorderedElementsAreArray(shells));
      ASSERT_THAT(trace, testing::StartsWith("leaf@"));
      EXPECT_NEAR(std::stoi(std::exchange(trace, {}).substr(5)), each.leafX, 1);
      // The leaf's box, with the origins of the videos.
      const AABB box = shown->aabb(queue.parameters, *item);
      EXPECT_EQ(std::pair(box.min.x(), box.max.x()), std::pair(each.left, 9.0f));
      queue.clear();

      shown->reset();
      EXPECT_EQ(std::exchange(trace, {}), "leaf ");
      shown.reset();
    });
  }
}

// As deep as the node tests' chains: reset or released nested, even frames as small as a release
// build's would overflow the stack.
TEST_F(MediaRenderableTest, MediaThatShowMediaFarDeeperThanTheStackAreResetAndFreed) {
  constexpr int kDepth = 50'000;
  for (const Shell shell : {Shell::Video, Shell::Audio}) {
    SCOPED_TRACE(shell == Shell::Video ? "video" : "audio");
    onSmallStack([&] {
      Shells shells;
      std::shared_ptr<AbstractRenderable> shown =
          chain(shell, kDepth, std::make_shared<DyingMarker>("leaf", 9, trace), player, shells);
      shown->reset();
      EXPECT_EQ(std::exchange(trace, {}), "leaf ");
      shown.reset();
      EXPECT_EQ(std::exchange(trace, {}), "~leaf ");
    });
  }
}

}  // namespace
}  // namespace core::rendering::opengl::renderables
