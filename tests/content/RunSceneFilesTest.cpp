/*
 * Checks the run's scene files two ways: each one must offer the members, selectors and timelines
 * its screen binds, and the HUD in playing.gebi must place its buttons and score where they can be
 * touched and seen at two screen widths. runSceneFiles builds the expected bindings as SceneFile
 * values, and expectBindings from the shared fixture loads and compares them one file at a time.
 * The layout test loads playing.gebi with a BindingRecorder as owner, takes the bound nodes from
 * its members map and measures them with worldBox. Each pass ends by clearing the autorelease
 * pools, so the next width starts from fresh nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/content/SceneFileBinding.h"

using namespace engine;
using namespace engine::extension;
using namespace contenttest;

namespace {

// What the run's screens bind by name, with the node classes they cast to.
std::vector<SceneFile> runSceneFiles() {
    // Each entry lists, in order, the file, the members with the Kind each must pass isKind for,
    // the menu selectors, the control selectors and the timeline names. playing.gebi's members
    // come from joined, which merges the fixed names and the two numbered runs into one map; for
    // example, numbered("m_vecSpriteAlphabetUi_", 0, 4, ...) adds five names ending in _0 to _4.
    return {
        {"playing.gebi",
         joined({{{"m_pGESpriteJumpButtonNormal", Kind::Sprite},
                  {"m_pGESpriteSlideButtonNormal", Kind::Sprite},
                  {"m_pGESpriteGuideFeverSmallGauge", Kind::Sprite},
                  {"m_pGESpriteGuideFeverLargeGauge", Kind::Sprite},
                  {"m_pGESpriteScoreIcon", Kind::Sprite},
                  {"m_pGELabelScore", Kind::BitmapLabel},
                  {"m_pGESpriteShieldIcon", Kind::Sprite},
                  {"m_pGELabelShieldCount", Kind::BitmapLabel},
                  {"m_pGELabelShieldMax", Kind::BitmapLabel},
                  {"m_pGELabelCoin", Kind::BitmapLabel},
                  {"m_pGELabelComboBonus", Kind::BitmapLabel}},
                 numbered("m_pGESpriteGuideMagicBoost", 1, 3, Kind::Sprite),
                 numbered("m_vecSpriteAlphabetUi_", 0, 4, Kind::Sprite)}),
         {"actionPauseButtonClick:"},
         {},
         {}},
        {"c_loading.gebi", {}, {}, {}, {"play_loading"}},
        {"fever.gebi", {}, {}, {}, {"Fever_start", "Fever_end"}},
        {"c_pause.gebi", {}, {"actionResumeButtonClick:", "actionQuitButtonClick:"}, {}, {}},
        {"c_pause_quit.gebi", {}, {"actionGoBackButtonClick:", "actionQuitButtonClick:"}, {}, {}},
        {"c_debug_main_play.gebi",
         {{"m_pGEControlShowColBoxButton", Kind::ControlButton},
          {"m_pGEControlImmortalButton", Kind::ControlButton},
          {"m_pGEControlFeverComboButton", Kind::ControlButton},
          {"m_pGEControlResetProfile", Kind::ControlButton},
          {"m_pGESpriteImmortalMark", Kind::Sprite},
          {"m_pGELabelPlayTime", Kind::TextLabel},
          {"m_pGELabelRunningTime", Kind::TextLabel},
          {"m_pGELabelPlatformSetId", Kind::TextLabel},
          {"m_pGELabelJellyTypeSetId", Kind::TextLabel},
          {"m_pGELabelWorldSpeedRate", Kind::TextLabel},
          {"m_pGELabelBottomConsole", Kind::TextLabel}},
         {},
         {"actionShowColBoxButtonClick:", "actionImmortalButtonClick:", "actionFeverComboButtonClick:",
          "actionResetProfileButtonClick:"},
         {}},
        {"c_result_myscore.gebi",
         joined({{{"m_pGELabelScore", Kind::BitmapLabel},
                  {"m_pGELabelCoin", Kind::BitmapLabel},
                  {"m_pGELabelExp", Kind::BitmapLabel},
                  {"m_pGELabelLevelBonus", Kind::TextLabel},
                  {"m_pGELabelComboCount", Kind::TextLabel},
                  {"m_pGebNewRecordAniGuide", Kind::Node},
                  {"m_mapCharBonusSprite_ch04", Kind::Sprite},
                  {"m_mapCharBonusSprite_ch06", Kind::Sprite},
                  {"m_pGELayerOfflineMsg", Kind::ColourLayer}},
                 numbered("m_pGESpriteBoostSlot", 0, 2, Kind::Sprite)}),
         {"actionOkButtonClick:"},
         {},
         {}},
        {"s_result_newrecord.gebi", {}, {}, {}, {"result_newrecord"}},
        {"c_result_screen_change.gebi", {}, {}, {}, {"result_screen_change", "result_screen_change2"}},
    };
}

using RunSceneFilesTest = SceneFileTest;

// A failed ASSERT inside expectBindings ends only that file's call, so the later files are still
// read, and SCOPED_TRACE names the file that failed.
TEST_F(RunSceneFilesTest, EachFileOffersTheMembersSelectorsAndTimelinesItsScreenBinds) {
    expectBindings(runSceneFiles());
}

// The world box of a node, in the layout's points.
GERect worldBox(GENode* node) {
    // Both corners go through convertToWorldSpace, and the box uses their minimum and absolute
    // difference, so its size stays positive even if a parent flips the node. For example, corners
    // landing at x 10 and x -50 give origin x -50 and width 60.
    const GESize size = node->getContentSize();
    const GEPoint low = node->convertToWorldSpace(GEPoint(0, 0));
    const GEPoint high = node->convertToWorldSpace(GEPoint(size.width, size.height));
    return GERect(std::fmin(low.x, high.x), std::fmin(low.y, high.y), std::fabs(high.x - low.x),
                  std::fabs(high.y - low.y));
}

TEST_F(RunSceneFilesTest, TheHudButtonsSitOnTheirHalvesAndAreBigEnoughToTouch) {
    // Both widths are laid out 320 points high by load, so every check below must hold at 480 and
    // at 568 points across.
    for (const float width : {480.0f, 568.0f}) {
        SCOPED_TRACE(width);
        BindingRecorder owner;
        // Passing a null timelines map makes load read no sequences; it only releases the manager
        // it got.
        GENode* root = load("playing.gebi", owner, width, nullptr);
        ASSERT_NE(root, nullptr);
        GENode* jump = owner.members["m_pGESpriteJumpButtonNormal"];
        GENode* slide = owner.members["m_pGESpriteSlideButtonNormal"];
        ASSERT_NE(jump, nullptr);
        ASSERT_NE(slide, nullptr);
        const GERect jumpBox = worldBox(jump);
        const GERect slideBox = worldBox(slide);
        for (const GERect& box : {jumpBox, slideBox}) {
            EXPECT_GE(box.size.width, 44.0f);
            EXPECT_GE(box.size.height, 44.0f);
            // Near the bottom edge, inside the screen.
            EXPECT_GE(box.origin.y, 0.0f);
            EXPECT_LE(box.origin.y, 20.0f);
            EXPECT_GE(box.origin.x, 0.0f);
            EXPECT_LE(box.origin.x + box.size.width, width);
        }
        // The run takes jump touches on the left half and slide touches on the right one.
        EXPECT_LE(jumpBox.origin.x + jumpBox.size.width, width / 4.0f);
        EXPECT_GE(slideBox.origin.x, width * 3.0f / 4.0f);
        // The score stays on the screen at its right edge.
        const GERect score = worldBox(owner.members["m_pGELabelScore"]);
        EXPECT_LE(score.origin.x + score.size.width, width);
        // The score's right edge must fall in the last 20 points (between 460 and 480 at width
        // 480), and its top must reach y 300 or more of the 320-point height.
        EXPECT_GE(score.origin.x + score.size.width, width - 20.0f);
        EXPECT_GE(score.origin.y + score.size.height, 300.0f);
        // Releasing the pooled nodes frees this width's loaded root before the next width is
        // loaded.
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
}

}  // namespace
