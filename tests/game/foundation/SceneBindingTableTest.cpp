#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/core/GEString.h"
#include "game/foundation/SceneBindingTable.h"

using engine::GENode;
using engine::GEObject;
using engine::GEString;
using VRKLibrary::SceneBindingTable;

namespace {

// A node class of its own, so a member of that class can be offered a plain node.
class Badge : public GENode {};

// A screen's worth of members and callbacks, bound through its table.
class Owner : public GEObject {
public:
    SceneBindingTable bindings() {
        return SceneBindingTable(this)
            .retainedMember("m_pBackground", m_background)
            .retainedMember("m_pBadge", m_badge)
            .member("m_pGuide", m_guide)
            .requiredMember("m_pLabel", m_label)
            .retainedMembers("m_pSlot", "Button", m_slots)
            .menuItem("actionClose:", &Owner::onClose)
            .menuItem("actionDismiss:", &Owner::onClose)
            .control("actionPlay:", &Owner::onPlay);
    }

    void onClose(GEObject*) { m_closed += 1; }
    void onPlay(GEObject*, engine::extension::GEControlEvent event) { m_playEvent = event; }

    GENode* m_background = nullptr;
    Badge* m_badge = nullptr;
    GENode* m_guide = nullptr;
    Badge* m_label = nullptr;
    std::array<GENode*, 3> m_slots{};
    int m_closed = 0;
    engine::extension::GEControlEvent m_playEvent = 0;
};

// A screen that extends its base's table: one of the base's callbacks is its
// own, and its background is only pointed at; its frame's corner is set up
// but not kept.
class ExtendedOwner : public Owner {
public:
    SceneBindingTable extendedBindings() {
        static const char* const kCorners[] = {"m_pCorner"};
        return bindings()
            .member("m_pBackground", m_background)
            .menuItem("actionClose:", &ExtendedOwner::onOwnClose)
            .preparedNodes(kCorners, &ExtendedOwner::prepare);
    }

    void onOwnClose(GEObject*) { m_ownClosed += 1; }
    static void prepare(GENode* node) { s_prepared.push_back(node); }

    int m_ownClosed = 0;
    static std::vector<GENode*> s_prepared;
};

std::vector<GENode*> ExtendedOwner::s_prepared;

// Objects made with new and let go at the end of the test; a name string is
// kept for the whole test.
class SceneBindingTableTest : public ::testing::Test {
protected:
    ~SceneBindingTableTest() override {
        owner.bindings().releaseMembers();
        for (GEObject* object : {static_cast<GEObject*>(first), static_cast<GEObject*>(second),
                                 static_cast<GEObject*>(badge)}) {
            EXPECT_EQ(object->retainCount(), 1u);
        }
        first->release();
        second->release();
        badge->release();
        for (GEString* name : names) {
            name->release();
        }
    }

    bool assign(const char* member, GENode* node) {
        return owner.bindings().assignMemberVariable(&owner, name(member), node);
    }

    GEString* name(const char* text) {
        GEString* string = new GEString(text);
        names.push_back(string);
        return string;
    }

    Owner owner;
    GENode* first = new GENode();
    GENode* second = new GENode();
    Badge* badge = new Badge();
    std::vector<GEString*> names;
};

TEST_F(SceneBindingTableTest, RetainedMemberHoldsOneReferenceUntilReleased) {
    ASSERT_TRUE(assign("m_pBackground", first));
    EXPECT_EQ(owner.m_background, first);
    EXPECT_EQ(first->retainCount(), 2u);

    // A second layout load swaps the node: the old one is let go.
    ASSERT_TRUE(assign("m_pBackground", second));
    EXPECT_EQ(owner.m_background, second);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 2u);

    // The same node again keeps its single reference.
    ASSERT_TRUE(assign("m_pBackground", second));
    EXPECT_EQ(second->retainCount(), 2u);

    owner.bindings().releaseMembers();
    EXPECT_EQ(owner.m_background, nullptr);
    EXPECT_EQ(second->retainCount(), 1u);
}

TEST_F(SceneBindingTableTest, MembersTakeOnlyNodesOfTheirClass) {
    // A retained member offered a node of another class stays empty and holds nothing.
    EXPECT_TRUE(assign("m_pBadge", first));
    EXPECT_EQ(owner.m_badge, nullptr);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_TRUE(assign("m_pBadge", badge));
    EXPECT_EQ(owner.m_badge, badge);
    EXPECT_EQ(badge->retainCount(), 2u);

    // A required member refuses it outright.
    EXPECT_FALSE(assign("m_pLabel", first));
    EXPECT_EQ(owner.m_label, nullptr);
    EXPECT_TRUE(assign("m_pLabel", badge));
    EXPECT_EQ(owner.m_label, badge);
}

TEST_F(SceneBindingTableTest, PlainMemberPointsWithoutHoldingAndSurvivesRelease) {
    ASSERT_TRUE(assign("m_pGuide", first));
    EXPECT_EQ(owner.m_guide, first);
    EXPECT_EQ(first->retainCount(), 1u);
    owner.bindings().releaseMembers();
    EXPECT_EQ(owner.m_guide, first);
}

TEST_F(SceneBindingTableTest, NumberedMembersCountFromOne) {
    ASSERT_TRUE(assign("m_pSlot1Button", first));
    ASSERT_TRUE(assign("m_pSlot3Button", second));
    EXPECT_EQ(owner.m_slots[0], first);
    EXPECT_EQ(owner.m_slots[1], nullptr);
    EXPECT_EQ(owner.m_slots[2], second);
    EXPECT_FALSE(assign("m_pSlot0Button", first));
    EXPECT_FALSE(assign("m_pSlot4Button", first));
    owner.bindings().releaseMembers();
    EXPECT_EQ(owner.m_slots[0], nullptr);
    EXPECT_EQ(owner.m_slots[2], nullptr);
}

TEST_F(SceneBindingTableTest, CallbacksResolveByNameAndCallTheOwner) {
    SceneBindingTable table = owner.bindings();
    engine::SEL_MenuHandler close = table.resolveMenuItemSelector(&owner, name("actionClose:"));
    engine::SEL_MenuHandler dismiss = table.resolveMenuItemSelector(&owner, name("actionDismiss:"));
    engine::extension::SEL_ControlHandler play = table.resolveControlSelector(&owner, name("actionPlay:"));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(dismiss, nullptr);
    ASSERT_NE(play, nullptr);
    (owner.*close)(nullptr);
    (owner.*dismiss)(nullptr);
    (owner.*play)(nullptr, 32u);
    EXPECT_EQ(owner.m_closed, 2);
    EXPECT_EQ(owner.m_playEvent, 32u);
}

TEST_F(SceneBindingTableTest, UnknownNamesOtherTargetsAndMissingNamesAreRefused) {
    Owner stranger;
    SceneBindingTable table = owner.bindings();
    struct Case {
        GEObject* target;
        GEString* name;
    };
    const Case cases[] = {
        {&owner, name("m_pNothing")},      {&owner, name("actionNothing:")}, {&owner, nullptr},
        {&stranger, name("m_pBackground")}, {&stranger, name("actionClose:")}, {&stranger, name("actionPlay:")},
        {nullptr, name("m_pBackground")},
    };
    for (const Case& c : cases) {
        const std::string label = c.name != nullptr ? c.name->getString() : "(none)";
        EXPECT_FALSE(table.assignMemberVariable(c.target, c.name, first)) << label;
        EXPECT_EQ(table.resolveMenuItemSelector(c.target, c.name), nullptr) << label;
        EXPECT_EQ(table.resolveControlSelector(c.target, c.name), nullptr) << label;
    }
    EXPECT_EQ(owner.m_background, nullptr);
    EXPECT_EQ(stranger.m_background, nullptr);
    EXPECT_EQ(first->retainCount(), 1u);

    // A member's name is no callback's, and a menu item's is no control's.
    EXPECT_EQ(table.resolveMenuItemSelector(&owner, name("m_pGuide")), nullptr);
    EXPECT_EQ(table.resolveControlSelector(&owner, name("actionClose:")), nullptr);
    EXPECT_EQ(table.resolveMenuItemSelector(&owner, name("actionPlay:")), nullptr);
}

TEST_F(SceneBindingTableTest, AnExtendedTableAnswersItsOwnWayForANameListedAgain) {
    ExtendedOwner extended;
    SceneBindingTable table = extended.extendedBindings();

    // The background is now a plain member: it points without holding.
    ASSERT_TRUE(table.assignMemberVariable(&extended, name("m_pBackground"), first));
    EXPECT_EQ(extended.m_background, first);
    EXPECT_EQ(first->retainCount(), 1u);
    table.releaseMembers();
    EXPECT_EQ(extended.m_background, first);

    // Close is the extension's; dismiss and the base's other names stay the base's.
    engine::SEL_MenuHandler close = table.resolveMenuItemSelector(&extended, name("actionClose:"));
    engine::SEL_MenuHandler dismiss = table.resolveMenuItemSelector(&extended, name("actionDismiss:"));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(dismiss, nullptr);
    (extended.*close)(nullptr);
    (extended.*dismiss)(nullptr);
    EXPECT_EQ(extended.m_ownClosed, 1);
    EXPECT_EQ(extended.m_closed, 1);
    ASSERT_TRUE(table.assignMemberVariable(&extended, name("m_pBadge"), badge));
    EXPECT_EQ(extended.m_badge, badge);
    table.releaseMembers();
    EXPECT_EQ(extended.m_badge, nullptr);
}

TEST_F(SceneBindingTableTest, APreparedNodeIsSetUpButNeitherKeptNorCountedAsBound) {
    ExtendedOwner extended;
    ExtendedOwner::s_prepared.clear();
    SceneBindingTable table = extended.extendedBindings();
    EXPECT_FALSE(table.assignMemberVariable(&extended, name("m_pCorner"), first));
    EXPECT_EQ(ExtendedOwner::s_prepared, std::vector<GENode*>{first});
    EXPECT_EQ(first->retainCount(), 1u);
    table.releaseMembers();
    EXPECT_EQ(first->retainCount(), 1u);

    // Only the owner's own nodes are set up.
    ExtendedOwner stranger;
    EXPECT_FALSE(table.assignMemberVariable(&stranger, name("m_pCorner"), second));
    EXPECT_EQ(ExtendedOwner::s_prepared.size(), 1u);
}

}  // namespace
