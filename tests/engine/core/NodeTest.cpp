/*
 * Drives GENode through the shared director: draw order by z order and arrival, when the enter,
 * exit and cleanup callbacks run, child removal, tags and descendant lists, and the node-to-parent
 * transform and its cache. It also covers coordinate and touch conversion, and how updates, timers
 * and actions pause and resume with the node. LoggingNode writes draws and callbacks into the
 * fixture's log so the tests can compare the exact sequence. Most nodes come from create(), which
 * hands their reference to the autorelease pool; TearDown pops the pool, and explicit retain and
 * release calls mark where a test keeps a node longer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GEAction.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETouch.h"

using namespace engine;

namespace {

// A node that writes its draws and scene callbacks into a shared log.
class LoggingNode : public GENode {
public:
    // The log pointer is not owned; the vector must outlive every draw and callback that writes to
    // it.
    LoggingNode(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    // Mirrors GENode::create: the new node's reference goes to the autorelease pool.
    static LoggingNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new LoggingNode(name, log);
        node->autorelease();
        return node;
    }

    // Draw writes only the name, so a visit's log is the draw order.
    void draw() override { m_log->push_back(m_name); }
    // Logging after the base call puts the children's entries ahead of the parent's, as the enter
    // tests expect.
    void onEnter() override {
        GENode::onEnter();
        m_log->push_back("enter " + m_name);
    }
    void onEnterTransitionFinished() override {
        GENode::onEnterTransitionFinished();
        m_log->push_back("finished " + m_name);
    }
    void onExitTransitionStarted() override {
        GENode::onExitTransitionStarted();
        m_log->push_back("exit-start " + m_name);
    }
    // Logging before the base call puts the parent's exit ahead of its children's.
    void onExit() override {
        m_log->push_back("exit " + m_name);
        GENode::onExit();
    }
    // Logged before the base cleanup runs.
    void cleanup() override {
        m_log->push_back("cleanup " + m_name);
        GENode::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// Counts its steps; never done.
class CountingAction : public GEAction {
public:
    // isDone is always false, so the manager never finishes it; steps counts every update that
    // stepped it.
    void step(float) override { ++steps; }
    bool isDone() override { return false; }
    int steps = 0;
};

class NodeTest : public ::testing::Test {
protected:
    // Gets the shared director before each test, because the nodes here use its action manager and
    // scheduler.
    void SetUp() override { GEDirector::sharedDirector(); }
    // Pops the pool manager's pool, which holds the references that create() and autorelease()
    // handed over.
    void TearDown() override { GEPoolManager::sharedPoolManager()->pop(); }

    std::vector<std::string> log;
};

void expectPoint(const GEPoint& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST_F(NodeTest, ANewNodeIsPlacedByItsPositionAloneDrawsAndRunsActionsInTheDirectorsFrame) {
    LoggingNode* node = LoggingNode::create("node", &log);
    node->setPosition(10, 20);
    // No scale, rotation, skew or anchor offset of its own yet.
    expectPoint(node->convertToWorldSpace(GEPoint(3, 4)), 13, 24);
    expectPoint(node->convertToNodeSpace(GEPoint(13, 24)), 3, 4);
    node->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"node"})) << "visible, with no children";

    // Its actions step with the director's action manager once it runs.
    auto* action = new CountingAction();
    node->runAction(action);
    // The test drops its own reference, yet the action is still read below through the node's run.
    action->release();
    GEActionManager* manager = GEDirector::sharedDirector()->getActionManager();
    // Before onEnter the node's actions are paused, so this update steps nothing.
    manager->update(0.016f);
    EXPECT_EQ(action->steps, 0) << "paused until the node enters";
    node->onEnter();
    manager->update(0.016f);
    EXPECT_EQ(action->steps, 1);
    // Exiting and stopping leave the director's shared action manager free of this node's action
    // for later tests.
    node->onExit();
    node->stopAllActions();
}

// Children with negative z draw before their parent and the rest after it in ascending z; equal z
// keeps the order of adding, so first z1 comes before second z1.
TEST_F(NodeTest, ChildrenAreDrawnByZOrderThenArrivalAroundTheParent) {
    LoggingNode* parent = LoggingNode::create("parent", &log);
    parent->addChild(LoggingNode::create("first z1", &log), 1);
    parent->addChild(LoggingNode::create("z-1", &log), -1);
    parent->addChild(LoggingNode::create("second z1", &log), 1);
    parent->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"z-1", "parent", "first z1", "second z1"}));
}

TEST_F(NodeTest, ReorderingToTheSameZOrderMovesAChildBehindItsEqualSiblings) {
    LoggingNode* parent = LoggingNode::create("parent", &log);
    LoggingNode* a = LoggingNode::create("a", &log);
    parent->addChild(a, 0);
    parent->addChild(LoggingNode::create("b", &log), 0);
    // Reordering a to its own z order gives it a new arrival number, so it now follows b.
    parent->reorderChild(a, 0);
    parent->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "b", "a"}));
}

TEST_F(NodeTest, DrawnSiblingsSortBeforeEqualSiblingsAddedLater) {
    LoggingNode* parent = LoggingNode::create("parent", &log);
    LoggingNode* a = LoggingNode::create("a", &log);
    parent->addChild(a, 0);
    // The visit sorts the children, and a's arrival number reads 0 afterwards.
    parent->visit();
    EXPECT_EQ(a->getOrderOfArrival(), 0);
    LoggingNode* b = LoggingNode::create("b", &log);
    parent->addChild(b, 0);
    parent->reorderChild(a, 0);  // a gets a fresh arrival number, after b's
    log.clear();
    parent->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "b", "a"}));
    // The parent was never added to anything, and its own number is still 0.
    EXPECT_EQ(parent->getOrderOfArrival(), 0);
}

// The hidden node's children on both sides of z are skipped with it, including the -1 child that
// would otherwise draw first.
TEST_F(NodeTest, AnInvisibleParentHidesItsWholeSubtree) {
    LoggingNode* root = LoggingNode::create("root", &log);
    LoggingNode* hidden = LoggingNode::create("hidden", &log);
    hidden->addChild(LoggingNode::create("child", &log), -1);
    hidden->addChild(LoggingNode::create("child2", &log), 1);
    root->addChild(hidden);
    hidden->setVisible(false);
    root->visit();
    EXPECT_EQ(log, (std::vector<std::string>{"root"}));
}

TEST_F(NodeTest, AddingToARunningParentEntersAtOnceButNotToAStoppedOne) {
    LoggingNode* parent = LoggingNode::create("parent", &log);
    // The parent is not running, so adding a child calls none of its scene callbacks.
    parent->addChild(LoggingNode::create("early", &log));
    EXPECT_TRUE(log.empty());

    parent->onEnter();
    EXPECT_EQ(log, (std::vector<std::string>{"enter early", "enter parent"}));
    log.clear();

    LoggingNode* late = LoggingNode::create("late", &log);
    late->addChild(LoggingNode::create("grandchild", &log));
    // Adding to a running parent enters the new subtree at once and then finishes its transition,
    // with the grandchild before late each time.
    parent->addChild(late);
    EXPECT_EQ(log, (std::vector<std::string>{"enter grandchild", "enter late", "finished grandchild", "finished late"}));
    EXPECT_TRUE(late->isRunning());
    log.clear();

    // Exit walks down the tree: the parent logs first, then early, then late and its grandchild,
    // and late stops running.
    parent->onExit();
    EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit early", "exit late", "exit grandchild"}));
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, RemovingAChildRunsTheExitCallbacksAndOptionalCleanup) {
    LoggingNode* parent = LoggingNode::create("parent", &log);
    LoggingNode* child = LoggingNode::create("child", &log);
    child->retain();
    parent->addChild(child);
    parent->onEnter();
    log.clear();

    // A node that is not a child is ignored, with no callbacks and no change to the list.
    parent->removeChild(LoggingNode::create("stranger", &log), true);
    EXPECT_TRUE(log.empty());

    // Removal with cleanup runs exit-start, exit and cleanup in that order, clears the parent link
    // and takes the child off the list.
    parent->removeChild(child, true);
    EXPECT_EQ(log, (std::vector<std::string>{"exit-start child", "exit child", "cleanup child"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
    EXPECT_EQ(child->retainCount(), 2u);  // the test and the pool: the parent let go
    child->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsPausedAndCleanupDropsThem) {
    GENode* parent = GENode::create();
    GENode* child = GENode::create();
    parent->addChild(child);
    parent->onEnter();
    auto* action = new CountingAction();
    child->runAction(action);
    action->release();

    GEActionManager* manager = GEDirector::sharedDirector()->getActionManager();
    // The parent has entered, so the child's action steps once.
    manager->update(0.1f);
    EXPECT_EQ(action->steps, 1);

    child->retain();
    // Removal without cleanup pauses the action but keeps it: the next update does not step it,
    // and a lookup by kInvalidTag still finds it.
    parent->removeChild(child, false);
    manager->update(0.1f);
    EXPECT_EQ(action->steps, 1);  // paused, but still there
    EXPECT_EQ(child->getActionByTag(GEAction::kInvalidTag), action);

    // Re-adding the child to the running parent resumes the action, which gives the second step.
    parent->addChild(child);
    manager->update(0.1f);
    EXPECT_EQ(action->steps, 2);

    // Removal with cleanup drops the action altogether.
    parent->removeChild(child, true);
    EXPECT_EQ(child->getActionByTag(GEAction::kInvalidTag), nullptr);
    child->release();
    parent->onExit();
}

TEST_F(NodeTest, RemoveAllChildrenDetachesEveryChildAndKeepsAnEmptyList) {
    LoggingNode* parent = LoggingNode::create("parent", &log);
    LoggingNode* a = LoggingNode::create("a", &log);
    LoggingNode* b = LoggingNode::create("b", &log);
    parent->addChild(a);
    parent->addChild(b);
    parent->onEnter();
    log.clear();
    // Each child goes through its whole exit-start, exit and cleanup sequence before the next one
    // starts, in the order the children were added.
    parent->removeAllChildren(true);
    EXPECT_EQ(log, (std::vector<std::string>{"exit-start a", "exit a", "cleanup a", "exit-start b", "exit b",
                                             "cleanup b"}));
    // The children list stays allocated and empty rather than going back to null.
    ASSERT_NE(parent->getChildren(), nullptr);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTest, TagsFindAndRemoveTheFirstMatchingChild) {
    GENode* parent = GENode::create();
    // With no children, the lookup returns nullptr.
    EXPECT_EQ(parent->getChildByTag(3), nullptr);
    GENode* a = GENode::create();
    GENode* b = GENode::create();
    parent->addChild(a, 0, 3);
    parent->addChild(b, 0, 3);
    // With two children tagged 3, lookup and removal by tag take the earlier one, a; an unmatched
    // tag removes nothing.
    EXPECT_EQ(parent->getChildByTag(3), a);
    parent->removeChildByTag(3, true);
    EXPECT_EQ(parent->getChildByTag(3), b);
    parent->removeChildByTag(99, true);
    b->removeFromParent(true);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
}

TEST_F(NodeTest, AllDescendantsListChildrenThenEachChildsDescendants) {
    GENode* root = GENode::create();
    // A node with no children gives nullptr rather than an empty array.
    EXPECT_EQ(root->getAllDescendants(), nullptr);
    GENode* a = GENode::create();
    GENode* b = GENode::create();
    GENode* a1 = GENode::create();
    GENode* b1 = GENode::create();
    root->addChild(a);
    root->addChild(b);
    a->addChild(a1);
    b->addChild(b1);
    // The list holds the direct children in order, then a's child, then b's.
    GEArray* all = root->getAllDescendants();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->count(), 4u);
    EXPECT_EQ(all->objectAtIndex(0), a);
    EXPECT_EQ(all->objectAtIndex(1), b);
    EXPECT_EQ(all->objectAtIndex(2), a1);
    EXPECT_EQ(all->objectAtIndex(3), b1);
}

struct TransformCase {
    const char* name;
    GEPoint position;
    GEPoint anchor;
    GESize size;
    float rotation;
    float scale;
    float skewX;
    bool ignoreAnchor;
    GEPoint local;
    GEPoint expected;
};

TEST_F(NodeTest, NodeToParentTransformPlacesTheAnchorAndTurnsClockwise) {
    // Anchor (0.5, 0.5) on 100 x 50 is (50, 25) in points, so local (0, 0) lands at (10 - 50, 20 -
    // 25) = (-40, -5), and at -2 * (50, 25) when scaled by 2. A 90 degree turn takes (1, 0) to (0,
    // -1), which is clockwise, and a 45 degree x skew adds tan 45 * y = 1 to x. In the
    // around-the-anchor cases, the anchor itself lands on the position.
    const TransformCase cases[] = {
        {"anchor at the centre", {10, 20}, {0.5f, 0.5f}, {100, 50}, 0, 1, 0, false, {0, 0}, {-40, -5}},
        {"anchor ignored for position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 0, 1, 0, true, {0, 0}, {10, 20}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {0, 0}, 90, 1, 0, false, {1, 0}, {0, -1}},
        {"rotation around the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 90, 1, 0, false, {10, 10}, {50, 50}},
        {"scale around the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 0, 2, 0, false, {0, 0}, {-100, -50}},
        {"skew x shears along x", {0, 0}, {0, 0}, {0, 0}, 0, 1, 45, false, {0, 1}, {1, 1}},
        {"skew around the anchor", {5, 5}, {0.5f, 0.5f}, {10, 10}, 0, 1, 45, false, {5, 5}, {5, 5}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        GENode* node = GENode::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setRotation(c.rotation);
        node->setScale(c.scale);
        node->setSkewX(c.skewX);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        GEPoint mapped = applyAffineTransformToPoint(c.local, node->nodeToParentTransform());
        expectPoint(mapped, c.expected.x, c.expected.y);
        // The inverse undoes it.
        GEPoint back = applyAffineTransformToPoint(mapped, node->parentToNodeTransform());
        expectPoint(back, c.local.x, c.local.y);
    }
}

TEST_F(NodeTest, SettersInvalidateTheCachedTransforms) {
    GENode* node = GENode::create();
    // Each setter must drop both cached transforms, so after the x move the forward and the
    // inverse both follow at once.
    node->setPosition(1, 2);
    expectPoint(applyAffineTransformToPoint(GEPointZero, node->nodeToParentTransform()), 1, 2);
    expectPoint(applyAffineTransformToPoint(GEPoint(1, 2), node->parentToNodeTransform()), 0, 0);
    node->setPositionX(5);
    expectPoint(applyAffineTransformToPoint(GEPointZero, node->nodeToParentTransform()), 5, 2);
    expectPoint(applyAffineTransformToPoint(GEPoint(5, 2), node->parentToNodeTransform()), 0, 0);
    node->setContentSize(GESize(10, 10));
    // Anchor (1, 1) on 10 x 10 is (10, 10) in points, so (0, 0) lands at (5 - 10, 2 - 10) = (-5,
    // -8).
    node->setAnchorPoint(GEPoint(1, 1));
    expectPoint(node->getAnchorPointInPoints(), 10, 10);
    expectPoint(applyAffineTransformToPoint(GEPointZero, node->nodeToParentTransform()), -5, -8);
    // Resizing recomputes the anchor in points as (20, 4), giving (5 - 20, 2 - 4) = (-15, -2).
    node->setContentSize(GESize(20, 4));
    expectPoint(node->getAnchorPointInPoints(), 20, 4);
    expectPoint(applyAffineTransformToPoint(GEPointZero, node->nodeToParentTransform()), -15, -2);
}

// A move alone keeps what rotation, scale, skew and anchor made of the
// transform; the result must be the very floats a node built there makes, and
// every other setter must make the whole transform again.
TEST_F(NodeTest, AMovedNodesTransformIsExactlyThatOfANodeBuiltWhereItMoved) {
    struct Shape {
        const char* name;
        GEPoint anchor;
        GESize size;
        float rotation;
        float scaleX;
        float scaleY;
        float skewX;
        bool ignoreAnchor;
    };
    const Shape shapes[] = {
        {"plain", {0, 0}, {0, 0}, 0, 1, 1, 0, false},
        {"turned about its centre", {0.5f, 0.5f}, {30, 10}, 33.3f, 1, 1, 0, false},
        {"scaled unevenly, anchor ignored", {0.25f, 0.75f}, {16, 8}, -71, 1.7f, 0.3f, 0, true},
        {"skewed", {0.5f, 0.5f}, {10, 10}, 12, 2, 2, 20, false},
    };
    // The position is set last, after everything that shapes the transform.
    auto build = [](const Shape& shape, const GEPoint& position) {
        GENode* node = GENode::create();
        node->setAnchorPoint(shape.anchor);
        node->setContentSize(shape.size);
        node->setRotation(shape.rotation);
        node->setScaleX(shape.scaleX);
        node->setScaleY(shape.scaleY);
        node->setSkewX(shape.skewX);
        node->setIgnoreAnchorPointForPosition(shape.ignoreAnchor);
        node->setPosition(position);
        return node;
    };
    // Exact float equality, so only identical arithmetic passes.
    auto expectSame = [](const GEAffineTransform& actual, const GEAffineTransform& expected) {
        EXPECT_EQ(actual.a, expected.a);
        EXPECT_EQ(actual.b, expected.b);
        EXPECT_EQ(actual.c, expected.c);
        EXPECT_EQ(actual.d, expected.d);
        EXPECT_EQ(actual.tx, expected.tx);
        EXPECT_EQ(actual.ty, expected.ty);
    };
    using Change = void (*)(GENode*);
    // Every setter other than position, each applied below to a node whose transform is already
    // made.
    const std::pair<const char*, Change> changes[] = {
        {"rotation", [](GENode* n) { n->setRotation(n->getRotation() + 40); }},
        {"scale x", [](GENode* n) { n->setScaleX(3.5f); }},
        {"scale y", [](GENode* n) { n->setScaleY(0.5f); }},
        {"scale", [](GENode* n) { n->setScale(1.25f); }},
        {"skew x", [](GENode* n) { n->setSkewX(n->getSkewX() + 5); }},
        {"skew y", [](GENode* n) { n->setSkewY(9); }},
        {"anchor", [](GENode* n) { n->setAnchorPoint(GEPoint(0.1f, 0.9f)); }},
        {"content size", [](GENode* n) { n->setContentSize(GESize(7, 70)); }},
        {"anchor ignored", [](GENode* n) { n->setIgnoreAnchorPointForPosition(!n->isIgnoreAnchorPointForPosition()); }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        GENode* moved = build(shape, GEPoint(1.25f, -3.5f));
        // Making the transform first gives the move a cached transform to work on.
        moved->nodeToParentTransform();
        moved->setPosition(GEPoint(7.1f, 2.3f));
        expectSame(moved->nodeToParentTransform(), build(shape, GEPoint(7.1f, 2.3f))->nodeToParentTransform());
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            GENode* fresh = build(shape, GEPoint(-0.6f, 5.5f));
            change(fresh);
            // Built elsewhere and read, then changed and moved: the change must rebuild the whole
            // transform, or the move would carry over the old shape.
            GENode* changed = build(shape, GEPoint(9, 9));
            changed->nodeToParentTransform();
            change(changed);
            changed->setPosition(GEPoint(-0.6f, 5.5f));
            expectSame(changed->nodeToParentTransform(), fresh->nodeToParentTransform());
            // Applying the change again, now over transforms both nodes have made, must still give
            // matching results.
            change(fresh);
            change(changed);
            expectSame(changed->nodeToParentTransform(), fresh->nodeToParentTransform());
        }
    }
}

// Anchor (50, 25) in points, scaled by 2, puts the box at (-100, -50) with size 200 x 100; turned
// 90 degrees, its width and height swap.
TEST_F(NodeTest, BoundingBoxIsTheContentInTheParentsSpace) {
    GENode* node = GENode::create();
    node->setContentSize(GESize(100, 50));
    node->setAnchorPoint(GEPoint(0.5f, 0.5f));
    node->setScale(2);
    GERect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -100, 1e-4f);
    EXPECT_NEAR(box.origin.y, -50, 1e-4f);
    EXPECT_NEAR(box.size.width, 200, 1e-4f);
    EXPECT_NEAR(box.size.height, 100, 1e-4f);

    node->setRotation(90);
    box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-3f);
    EXPECT_NEAR(box.size.height, 200, 1e-3f);
}

TEST_F(NodeTest, ConversionsWalkEveryAncestor) {
    GENode* root = GENode::create();
    // The root's scale and offset apply last: (9, 7) * 2 + (100, 0) = (118, 14).
    root->setPosition(100, 0);
    root->setScale(2);
    GENode* middle = GENode::create();
    middle->setPosition(10, 10);
    middle->setRotation(90);
    GENode* leaf = GENode::create();
    leaf->setContentSize(GESize(4, 2));
    leaf->setAnchorPoint(GEPoint(0.5f, 0.5f));
    leaf->setPosition(5, 0);
    root->addChild(middle);
    middle->addChild(leaf);

    // leaf (0,0) -> middle (3,-1) -> turned clockwise: (-1,-3) + (10,10) = (9,7) -> root (118,14)
    GEPoint world = leaf->convertToWorldSpace(GEPointZero);
    expectPoint(world, 118, 14);
    expectPoint(leaf->convertToNodeSpace(world), 0, 0);
    // From the anchor: leaf (2,1) is middle (5,0) -> (10,5) -> (120,10).
    expectPoint(leaf->convertToWorldSpaceFromAnchor(GEPointZero), 120, 10);
    expectPoint(leaf->convertToNodeSpace(GEPoint(120, 10)), 2, 1);
}

TEST_F(NodeTest, TouchesAreFlippedIntoGLPointsBeforeEnteringNodeSpace) {
    GENode* node = GENode::create();
    node->setPosition(10, 20);
    node->setScale(2);
    GETouch* touch = new GETouch();
    touch->setTouchInfo(0, 30, 4);
    const float height = GEDirector::sharedDirector()->getWinSize().height;
    // The touch at (30, 4) is flipped to (30, height - 4); taking away the position (10, 20) and
    // dividing by the scale 2 gives x = (30 - 10) / 2 = 10.
    expectPoint(node->convertTouchToNodeSpace(touch), 10, (height - 4 - 20) / 2);
    touch->release();
}

TEST_F(NodeTest, ScheduledUpdatesStartPausedUntilTheNodeEnters) {
    // The scheduler belongs to the shared director, and scheduling before onEnter leaves both the
    // update and the timer paused.
    GEScheduler* scheduler = GEDirector::sharedDirector()->getScheduler();
    struct Ticking : GENode {
        void update(float) override { ++ticks; }
        void tick(float) { ++timerTicks; }
        int ticks = 0;
        int timerTicks = 0;
    };
    // Made with new rather than create, so the test ends it itself with cleanup and release.
    auto* node = new Ticking();
    node->scheduleUpdate();
    node->schedule(schedule_selector(&Ticking::tick));
    scheduler->update(0.1f);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->timerTicks, 0);
    node->onEnter();
    scheduler->update(0.1f);  // the timer's first update only arms it
    scheduler->update(0.1f);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_EQ(node->timerTicks, 1);
    // After exit, both the update and the timer are paused again.
    node->onExit();
    scheduler->update(0.1f);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_EQ(node->timerTicks, 1);
    node->onEnter();
    // Unscheduling while the node runs stops both for good.
    node->unscheduleUpdate();
    node->unschedule(schedule_selector(&Ticking::tick));
    scheduler->update(0.1f);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_EQ(node->timerTicks, 1);
    node->cleanup();
    node->release();
}

TEST_F(NodeTest, ChangingTheActionManagerDropsTheNodesActions) {
    GENode* node = GENode::create();
    auto* action = new CountingAction();
    node->runAction(action);
    auto* other = new GEActionManager();
    // Moving the node to another manager takes its action out of the first: the action's retain
    // count drops to the test's single reference, and the director's manager no longer finds it.
    node->setActionManager(other);
    EXPECT_EQ(action->retainCount(), 1u);
    EXPECT_EQ(node->getActionManager(), other);
    EXPECT_EQ(GEDirector::sharedDirector()->getActionManager()->getActionByTag(GEAction::kInvalidTag, node), nullptr);
    // The node goes back to the director's manager before the test lets go of other.
    node->setActionManager(GEDirector::sharedDirector()->getActionManager());
    other->release();
    action->release();
}

TEST_F(NodeTest, DestroyingAParentLeavesSurvivingChildrenOrphaned) {
    GENode* child = GENode::create();
    child->retain();
    {
        auto* parent = new GENode();
        parent->addChild(child);
        // Releasing the parent ends it, and the surviving child's parent link is cleared.
        parent->release();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), 2u);  // the test and the pool
    child->release();
}

// Counts the calls of its timer.
class TickingNode : public GENode {
public:
    void tick(float) { ++ticks; }
    int ticks = 0;
};

TEST_F(NodeTest, AChildCarriedOverToANewParentKeepsItsLinkActionsAndTimers) {
    // The old parent still lists the child, but the child's link now names the
    // new parent, as when a screen moves on to the next scene.
    auto* child = new TickingNode();
    child->autorelease();
    auto* old = new GENode();
    old->addChild(child);
    old->onEnter();
    auto* action = new CountingAction();
    child->runAction(action);
    action->release();
    child->schedule(schedule_selector(&TickingNode::tick), 0.0f);

    // Clearing the link first lets next accept the child, because adding a child that already has
    // a parent is refused.
    child->setParent(nullptr);
    GENode* next = GENode::create();
    next->addChild(child);
    // The old parent exits, cleans up and is released while still listing the child, and the
    // child's action and timer must survive all three.
    old->onExit();
    old->cleanup();
    old->release();
    EXPECT_EQ(child->getParent(), next);

    EXPECT_EQ(child->getActionByTag(GEAction::kInvalidTag), action);
    next->onEnter();
    GEDirector::sharedDirector()->getActionManager()->update(0.1f);
    GEScheduler* scheduler = GEDirector::sharedDirector()->getScheduler();
    scheduler->update(0.1f);
    // A second scheduler update, because a timer's first update can only arm it.
    scheduler->update(0.1f);
    EXPECT_GE(action->steps, 1);
    EXPECT_GT(child->ticks, 0);
    next->onExit();
    next->cleanup();
}

TEST_F(NodeTest, AddingAChildThatAlreadyHasAParentIsRefused) {
    GENode* first = GENode::create();
    GENode* second = GENode::create();
    GENode* child = GENode::create();
    first->addChild(child);
    // The second parent is left untouched, and its children list is never made.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildren(), nullptr);
}

}  // namespace
