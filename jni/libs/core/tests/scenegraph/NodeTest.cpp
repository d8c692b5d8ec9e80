/*
 * Exercises how nodes are joined, refused, replaced, released and edited from two threads. Most
 * cases build a small tree with the fixture's add() and then compare the links in both directions,
 * parent to child and node to scene graph. A text dump of the whole graph serves as a snapshot
 * where an edit must leave no trace. Destruction order is observed through renderables that log
 * their own end, and races through a helper that counts accepted edits.
 */
#include <barrier>
#include <sstream>
#include <thread>
#include <vector>

#include "scenegraph/SceneFixture.h"

namespace core::scenegraph {
namespace {

using Tree = SceneFixture;

std::string dump(const SceneGraph& graph) {
  std::ostringstream text;
  graph.toString(text);
  return text.str();
}

TEST_F(Tree, DumpsEveryNodeWithItsStateAndType) {
  EXPECT_EQ(dump(SceneGraph()), "SceneGraph:\n");
  const auto ui = add(root, "ui");
  ui->setEnabled(false);
  add<Camera>(ui);
  add(root, "world");
  // A plus marks an enabled node and a minus a disabled one; the camera keeps its plus below a
  // disabled parent. Unlabelled nodes show the bare type. The type names are mangled as in the
  // Itanium C++ ABI, so this text holds only for compilers that follow it.
  EXPECT_EQ(dump(*graph),
            "SceneGraph:\n"
            "+ N4core10scenegraph4NodeE\n"
            "    - ui (N4core10scenegraph4NodeE)\n"
            "        + N4core10scenegraph6CameraE\n"
            "    + world (N4core10scenegraph4NodeE)\n");
}

TEST_F(Tree, ASubtreeJoinsAndLeavesTheSceneGraphAsAWhole) {
  // The leaf is hung below top while top is still on its own, so it can learn of the scene graph
  // only when top joins.
  const auto first = add(root), top = make_shared<Node>(), leaf = add(top);
  graph->addNode(root, top);
  const auto last = add(root);
  EXPECT_EQ(leaf->sceneGraph(), graph);
  EXPECT_EQ(top->parent(), root);

  graph->removeNode(top);
  EXPECT_THAT(root->children(), ElementsAre(first, last));
  EXPECT_EQ(top->parent(), nullptr);
  EXPECT_EQ(leaf->sceneGraph(), nullptr);
  // Only the link between root and top is cut; inside the removed subtree the links stay.
  EXPECT_EQ(leaf->parent(), top);

  root->removeFromParent();
  EXPECT_EQ(graph->root(), root);
  EXPECT_EQ(last->sceneGraph(), nullptr);
}

TEST_F(Tree, RefusedEditsChangeNothing) {
  const auto child = add(root, "child"), leaf = add(child, "leaf");
  const std::string before = dump(*graph);
  EXPECT_THAT(
      [&] { root->addChild(leaf); },
      FailsWith("Node::addChild: add a child node if it is already a child to some other node"));
  // Root has no parent, so the refusal for nodes that already have one cannot apply, and the
  // search for a cycle has to catch this.
  EXPECT_THAT([&] { leaf->addChild(root); },
              FailsWith("Node::addChild: cannot add a node below itself"));
  EXPECT_THROW(root->addChild(root), std::runtime_error);
  EXPECT_THROW(root->addChild(nullptr), std::runtime_error);
  EXPECT_THROW(graph->addNode(nullptr, make_shared<Node>()), std::runtime_error);
  EXPECT_THROW(graph->removeNode(nullptr), std::runtime_error);
  EXPECT_THAT(
      [&] { graph->setRoot(child); },
      FailsWith("Node::setRoot: cannot set a node as root if it is a child to some other node"));
  EXPECT_THAT(
      [&] { root->setRoot(graph); },
      FailsWith("Node::setRoot: cannot set a node as root if it is already part of a scene graph"));
  // Setting the current root again through the graph is accepted and changes nothing, whereas the
  // node's own setRoot just above refuses a node that is already in a graph, even this one.
  graph->setRoot(root);
  EXPECT_EQ(dump(*graph), before);
  EXPECT_EQ(leaf->sceneGraph(), graph);
}

TEST_F(Tree, AReplacedRootKeepsItsChildren) {
  const auto child = add(root), successor = make_shared<Node>();
  successor->setRoot(graph);
  EXPECT_EQ(graph->root(), successor);
  EXPECT_EQ(successor->sceneGraph(), graph);
  // The old root leaves together with its subtree: the child loses the graph but not its parent.
  EXPECT_EQ(child->sceneGraph(), nullptr);
  EXPECT_EQ(child->parent(), root);
}

/// Writes its name down as it dies.
struct ReleaseRecorder : rendering::AbstractRenderable {
  ReleaseRecorder(std::string name, std::vector<std::string>& released)
      : name(std::move(name)), released(released) {}
  // A copy would write the same name down a second time when it died.
  ReleaseRecorder(const ReleaseRecorder&) = delete;
  ReleaseRecorder& operator=(const ReleaseRecorder&) = delete;
  ~ReleaseRecorder() override { released.push_back(name); }

  void queueForRendering(rendering::RenderQueue&, const std::shared_ptr<Frame::Item>&) override {}
  AABB aabb(const Frame::Parameters&, const Frame::Item&) const override { return {}; }
  void render(const Frame::Parameters&, const Frame::Item&) override {}
  void reset() override {}

  std::string name;
  // The list must outlive every recorder, which is why the test declares it before the tree.
  std::vector<std::string>& released;
};

// Whether the dropped node is the top of the tree or lies below the top, it lets go of its own
// parts before its children, as each child does before its own.
TEST_F(Tree, EachNodeReleasesItsOwnPartsBeforeItsChildren) {
  std::vector<std::string> released;
  const auto node = [&](const char* name, const Node::Children& children) {
    const auto made = make_shared<Node>();
    made->setRenderable(make_shared<ReleaseRecorder>(name, released));
    // The children come in as temporaries that end with the statement building the tree, so
    // afterwards each is held by its parent alone and dies with it.
    for (const auto& child : children) made->addChild(child);
    return made;
  };
  // Taking the pointer by value and moving into it makes this the last owner, so the whole tree is
  // destroyed inside reset(), before the list is returned.
  const auto drop = [&](std::shared_ptr<Node> top) {
    released.clear();
    top.reset();
    return released;
  };

  auto tree = node("A", {node("B", {node("C", {})}), node("D", {})});
  EXPECT_THAT(drop(std::move(tree)), ElementsAre("A", "B", "C", "D"));
  // The same tree, one level further down. C still comes before D, since B finishes its own
  // children before its sibling is released.
  tree = node("X", {node("A", {node("B", {node("C", {})}), node("D", {})})});
  EXPECT_THAT(drop(std::move(tree)), ElementsAre("X", "A", "B", "C", "D"));
}

// Returns how many of the two edits were accepted.
int race(const std::function<void()>& first, const std::function<void()>& second) {
  // Holds both threads until each is ready, so that the edits overlap as often as possible instead
  // of one finishing while the other thread starts.
  std::barrier start(2);
  std::atomic<int> accepted = 0;
  const auto attempt = [&](const std::function<void()>& edit) {
    start.arrive_and_wait();
    // An exception that left the thread's function would end the program, so a refusal is caught
    // here and simply not counted.
    try {
      edit();
      ++accepted;
    } catch (const std::runtime_error&) {
    }
  };
  std::thread other(attempt, second);
  attempt(first);
  other.join();
  return accepted;
}

TEST_F(Tree, RacingEditsLoseNoSubtreeAndMakeNoSecondParentOrCycle) {
  for (int round = 0; round < 100; ++round) {
    const auto fresh = make_shared<SceneGraph>();
    const auto addToRoot = [&] { add(fresh->root()); };
    // Both threads also ask for the root at the same moment. Two children prove that they were
    // given the same root and that neither addition overwrote the other.
    race(addToRoot, addToRoot);
    ASSERT_EQ(fresh->root()->children().size(), 2u);

    const auto wanted = make_shared<Node>();
    // The two would-be parents belong to different scene graphs, and exactly one may win.
    ASSERT_EQ(race([&] { root->addChild(wanted); }, [&] { fresh->root()->addChild(wanted); }), 1);

    const auto a = make_shared<Node>(), b = make_shared<Node>();
    // Either edit is valid alone; together they would make each node the other's parent.
    ASSERT_EQ(race([&] { a->addChild(b); }, [&] { b->addChild(a); }), 1);
  }
}

}  // namespace
}  // namespace core::scenegraph
