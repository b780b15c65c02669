/*
 * Covers the base game object, its position record and the object manager, through recording
 * doubles that write to a log when they are destroyed. The tests check start values, the single
 * retain an object holds on its node, and box overlap with its one-sided edge rule and collidable
 * flags. They also check the order in which a manager deletes its objects. boxAt builds collidable
 * objects whose world box depends on both the point and the box offset, so overlap checks that
 * ignore the offset would fail. TearDown purges the engine's pool manager after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/game/foundation/GameTestDoubles.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "game/foundation/VRKBaseManager.h"
#include "game/foundation/VRKCollisionObject.h"

using gametest::Log;
using gametest::RecordingManager;
using gametest::RecordingObject;
using VRKLibrary::VRKBasePosition;
using VRKLibrary::VRKCollisionObject;

namespace {

class GameObjectTest : public ::testing::Test {
protected:
    void TearDown() override { engine::GEPoolManager::purgePoolManager(); }

    // A collidable object whose box is (left, bottom, width, height) in world points.
    static std::unique_ptr<RecordingObject> boxAt(float left, float bottom, float width, float height, Log* log) {
        // The point (left + 5, bottom + 3) plus the box origin (-5, -3) places the box at (left,
        // bottom). For example boxAt(0, 0, 10, 10) has point (5, 3) and covers (0, 0) to (10, 10).
        auto object = std::make_unique<RecordingObject>("box", log);
        object->collidable = true;
        object->position = std::make_unique<VRKBasePosition>();
        // The box offset is part of the test: the point alone is not the box.
        object->position->point = engine::GEPoint(left + 5, bottom + 3);
        object->position->collisionBox = engine::GERect(-5, -3, width, height);
        return object;
    }
};

TEST_F(GameObjectTest, ANewObjectStartsWithItsDesignValues) {
    Log log;
    RecordingObject object("a", &log);
    EXPECT_EQ(object.tag, 0);
    EXPECT_EQ(object.useCount, 0);
    EXPECT_FALSE(object.fixedUpdateEnabled);
    EXPECT_FALSE(object.frameUpdateEnabled);
    EXPECT_FALSE(object.collidable);
    EXPECT_EQ(object.position, nullptr);
    EXPECT_EQ(object.getNode(), nullptr);

    VRKBasePosition position;
    EXPECT_FLOAT_EQ(position.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(position.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(position.collisionBox.size.width, 0.0f);

    RecordingManager manager(&log);
    EXPECT_EQ(manager.id, -1);
    EXPECT_FALSE(manager.sorted);
}

TEST_F(GameObjectTest, TheObjectHoldsOneRetainOnItsNodeUntilItGoes) {
    Log log;
    engine::GENode* node = engine::GENode::create();
    // The test's own retain keeps the node alive past the object, so its count can be checked
    // after the object is gone.
    node->retain();
    const unsigned int before = node->retainCount();
    {
        RecordingObject object("a", &log);
        object.setNode(node);
        EXPECT_EQ(node->retainCount(), before + 1);
        // Setting the same node again adds no second retain, and the object's destruction gives
        // its one retain back.
        object.setNode(node);
        EXPECT_EQ(node->retainCount(), before + 1);
    }
    EXPECT_EQ(node->retainCount(), before);
    node->release();
}

TEST_F(GameObjectTest, OverlapOfTwoBoxesIsAsymmetricOnTouchingEdges) {
    // This object's box is (0, 0)-(10, 10); the other box is placed around it.
    const struct {
        const char* where;
        float left, bottom, width, height;
        bool overlaps;
    } cases[] = {
        {"inside", 2, 2, 4, 4, true},
        {"touching the right edge", 10, 0, 10, 10, true},
        {"touching the left edge", -10, 0, 10, 10, false},
        {"touching the top edge", 0, 10, 10, 10, true},
        {"touching the bottom edge", 0, -10, 10, 10, false},
        {"clear to the right", 10.5f, 0, 10, 10, false},
        {"clear above", 0, 10.5f, 10, 10, false},
        {"zero width at the right edge", 10, 0, 0, 10, true},
        {"overlapping a corner", -5, -5, 6, 6, true},
    };
    Log log;
    auto self = boxAt(0, 0, 10, 10, &log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto other = boxAt(c.left, c.bottom, c.width, c.height, &log);
        // A box whose left edge equals this box's right edge (10) or whose bottom equals its top
        // counts as overlapping, but one whose right edge equals this left edge (0), or whose top
        // equals this bottom, does not. intersects and intersectsBox agree in every case.
        EXPECT_EQ(self->intersects(other.get(), false), c.overlaps);
        EXPECT_EQ(self->intersectsBox(other->position.get(), false), c.overlaps);
    }
}

TEST_F(GameObjectTest, AZeroWidthBoxOverlapsABoxStartingAtItsPosition) {
    Log log;
    auto thin = boxAt(4, 0, 0, 10, &log);
    auto right = boxAt(4, 0, 5, 10, &log);
    // thin spans x = 4 to 4 and right spans 4 to 9, so from thin's side right starts on thin's
    // right edge and they overlap.
    EXPECT_TRUE(thin->intersects(right.get(), false));
    // The other way round the thin box lies on the left edge.
    EXPECT_FALSE(right->intersects(thin.get(), false));
}

TEST_F(GameObjectTest, OnlyForceOverlapsObjectsThatAreNotCollidable) {
    Log log;
    auto self = boxAt(0, 0, 10, 10, &log);
    auto other = boxAt(2, 2, 4, 4, &log);
    const struct {
        bool selfCollidable, otherCollidable;
    } flags[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& f : flags) {
        self->collidable = f.selfCollidable;
        other->collidable = f.otherCollidable;
        // intersects needs both objects collidable unless force is set, in which case the flags
        // are ignored.
        EXPECT_FALSE(self->intersects(other.get(), false));
        EXPECT_TRUE(self->intersects(other.get(), true));
    }
    // A box of a position record counts only this object's flag.
    self->collidable = true;
    other->collidable = false;
    // intersectsBox takes a bare position record with no flag of its own, so only this object's
    // collidable flag and force decide.
    EXPECT_TRUE(self->intersectsBox(other->position.get(), false));
    self->collidable = false;
    EXPECT_FALSE(self->intersectsBox(other->position.get(), false));
    EXPECT_TRUE(self->intersectsBox(other->position.get(), true));
}

TEST_F(GameObjectTest, ObjectsWithoutABoxOverlapNothing) {
    Log log;
    auto self = boxAt(0, 0, 10, 10, &log);
    RecordingObject boxless("boxless", &log);
    boxless.collidable = true;
    // A null position or a null argument gives false even with force, in either direction.
    EXPECT_FALSE(self->intersects(&boxless, true));
    EXPECT_FALSE(boxless.intersects(self.get(), true));
    EXPECT_FALSE(self->intersects(nullptr, true));
    EXPECT_FALSE(self->intersectsBox(nullptr, true));
}

TEST_F(GameObjectTest, TheManagerDestroysItsObjectsAndSkipsNullEntries) {
    Log log;
    auto* manager = new RecordingManager(&log);
    // Clearing an empty manager destroys nothing and logs nothing.
    manager->removeAllObjects();
    EXPECT_TRUE(log.empty());

    manager->objects.push_back(new RecordingObject("a", &log));
    manager->objects.push_back(nullptr);
    manager->objects.push_back(new RecordingObject("b", &log));
    // Null entries are skipped, each object is deleted once in list order, and the list ends up
    // empty.
    manager->removeAllObjects();
    EXPECT_EQ(log, (Log{"dead a", "dead b"}));
    EXPECT_TRUE(manager->objects.empty());

    manager->objects.push_back(new RecordingObject("c", &log));
    log.clear();
    delete manager;
    // Deleting the manager logs the manager's own entry before the objects it still held.
    EXPECT_EQ(log, (Log{"dead manager", "dead c"}));
}

}  // namespace
