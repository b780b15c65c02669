/*
 * Loads a small compiled scene file through SceneLayout with a Panel as its owner. The tests check
 * three things: the file's nodes and callback reach the panel through the panel's own binding
 * table, the root is added under the parent given, and sizes relative to the container follow the
 * window or an explicit size. A file that cannot be read gives a null root and null timelines and
 * logs the caller's message. SetUp writes a sprite sheet and compiles the JSON into panel.gebi
 * before each test, and TearDown drops the panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItem.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/SceneLayout.h"
#include "tests/engine/extensions/SceneFileTestSupport.h"

using engine::GENode;
using engine::GEObject;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::SceneLayout;
using enginetest::childAt;
using enginetest::childCount;

namespace {

// A panel that binds its file's guide and button through its own table, as
// the game's panels do.
class Panel : public VRKLibrary::SceneBoundNode<GENode> {
public:
    // The guide and button are retained members, so they keep a reference until this release.
    ~Panel() override { bindings().releaseMembers(); }

    void onPress(GEObject*) { ++presses; }

    engine::GELayerColor* guide = nullptr;
    engine::GEMenuItem* button = nullptr;
    int presses = 0;

protected:
    // The loader looks up the file's `m_pGuide`, `m_pButton` and `actionPress:`, all assigned to
    // "owner", in this table.
    SceneBindingTable bindings() override {
        return SceneBindingTable(this)
            .retainedMember("m_pGuide", guide)
            .retainedMember("m_pButton", button)
            .menuItem("actionPress:", &Panel::onPress);
    }
};

// Half the container wide and high, with a bound guide, a button bound to
// the owner's callback, and one timeline.
constexpr const char* kPanelScene = R"({
  "timelines": [{"name": "intro", "duration": 1}],
  "root": {"class": "GENode", "properties": [
      {"type": "Size", "name": "contentSize", "value": [50, 50, 1]}],
    "children": [
      {"class": "GELayerColor", "member": {"assign": "owner", "name": "m_pGuide"}},
      {"class": "GEMenu", "children": [
          {"class": "GEMenuItemImage", "member": {"assign": "owner", "name": "m_pButton"}, "properties": [
              {"type": "SpriteFrame", "name": "normalSpriteFrame", "value": ["panel.plist", "a.png"]},
              {"type": "Block", "name": "block", "value": ["actionPress:", "owner"]}]}]}]}
})";

class SceneLayoutTest : public enginetest::SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        // The base SetUp may skip the test, and then no sheet or file is written.
        if (!IsSkipped()) {
            writeSheet("panel.plist", "panel.png");
            compile("panel.gebi", kPanelScene);
        }
    }
    void TearDown() override {
        // The panel was made with `new`, so the fixture drops that reference; nodes the layout
        // added under it go with it.
        panel->release();
        SceneFileTest::TearDown();
    }

    Panel* panel = new Panel();
};

TEST_F(SceneLayoutTest, TheFileBindsThroughItsOwnerAndItsRootGoesIntoTheParent) {
    // The panel is both owner and parent, so the file's root becomes the panel's only child. The
    // last argument is used only in the failure log.
    const SceneLayout layout = SceneLayout::load("panel.gebi", panel, panel, "the panel stays empty");

    ASSERT_NE(layout.root(), nullptr);
    ASSERT_EQ(childCount(panel), 1u);
    EXPECT_EQ(childAt(panel, 0), layout.root());
    EXPECT_EQ(panel->guide, childAt(layout.root(), 0));
    ASSERT_NE(panel->button, nullptr);
    // Activating the item runs the "actionPress:" block, which the table bound to
    // `Panel::onPress`, so `presses` goes to 1.
    panel->button->activate();
    EXPECT_EQ(panel->presses, 1);
    ASSERT_NE(layout.timelines(), nullptr);
    // A known timeline has an id of 0 or more; an unknown name gives -1.
    EXPECT_GE(layout.timelines()->getSequenceId("intro"), 0);
    EXPECT_EQ(layout.timelines()->getSequenceId("outro"), -1);
}

TEST_F(SceneLayoutTest, SizesRelativeToTheContainerFollowTheSizeGiven) {
    const engine::GESize window = engine::GEDirector::sharedDirector()->getWinSize();
    // With no parent the roots are only returned, and the container is the window.
    GENode* inWindow = SceneLayout::load("panel.gebi", panel, nullptr, "the panel stays empty").root();
    // The root's size is half the container, so a 40 by 20 box gives 20 by 10.
    GENode* inBox =
        SceneLayout::load("panel.gebi", panel, nullptr, "the panel stays empty", engine::GESize(40, 20)).root();

    ASSERT_NE(inWindow, nullptr);
    ASSERT_NE(inBox, nullptr);
    EXPECT_FLOAT_EQ(inWindow->getContentSize().width, window.width / 2);
    EXPECT_FLOAT_EQ(inWindow->getContentSize().height, window.height / 2);
    EXPECT_FLOAT_EQ(inBox->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(inBox->getContentSize().height, 10);
    // Without a parent the roots are the caller's to place.
    EXPECT_EQ(childCount(panel), 0u);
}

TEST_F(SceneLayoutTest, AFileThatCannotBeReadGivesNothingAndSaysWhatTheOwnerDoesWithoutIt) {
    GENode* root = panel;
    engine::extension::GEBAnimationManager* timelines = nullptr;
    // `logOf` captures what is logged while the lambda runs, so the load happens inside it and its
    // results are copied out.
    const std::string log = enginetest::logOf([&] {
        const SceneLayout layout = SceneLayout::load("missing.gebi", panel, panel, "the panel stays empty");
        root = layout.root();
        timelines = layout.timelines();
    });

    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(timelines, nullptr);
    EXPECT_EQ(childCount(panel), 0u);
    EXPECT_EQ(panel->guide, nullptr);
    // The log line is the file name followed by the message the caller passed.
    EXPECT_NE(log.find("missing.gebi could not be loaded; the panel stays empty"), std::string::npos) << log;
}

}  // namespace
