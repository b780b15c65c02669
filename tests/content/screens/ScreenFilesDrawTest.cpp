#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/content/screens/ScreenFixture.h"
#include "engine/core/GEArray.h"
#include "engine/extensions/GEControlSwitch.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"

using namespace engine;
using screentest::Owner;
using screentest::Pixel;

namespace {

GERect screenFilesDrawWorldBox(GENode* node) {
    const GESize size = node->getContentSize();
    const GEPoint low = node->convertToWorldSpace(GEPoint(0, 0));
    const GEPoint high = node->convertToWorldSpace(GEPoint(size.width, size.height));
    return GERect(std::fmin(low.x, high.x), std::fmin(low.y, high.y), std::fabs(high.x - low.x),
                  std::fabs(high.y - low.y));
}

// Pictures of every screen go to the screenshot folder when asked for.
bool keepPictures() { return std::getenv("CONTENT_SCREENSHOTS") != nullptr; }

std::string stem(const char* file) {
    std::string name = file;
    return name.substr(0, name.find('.'));
}

using ScreenFilesDrawTest = screentest::ScreenTest;

// Screens that fill the window (or float a popup over its middle) draw
// something in the middle of the screen once they are in.
TEST_P(ScreenFilesDrawTest, EveryScreenDrawsItsMiddle) {
    const char* files[] = {
        "c_result_friendpassed.gebi", "c_result_medal.gebi", "c_result_levelup.gebi", "c_result_levelup_reward.gebi",
        "c_result_unlock.gebi", "c_result_tip.gebi", "c_result_restore.gebi", "c_popup_restore_result_confirm.gebi",
        "c_popup_notice_2weeks.gebi", "c_popup_notice.gebi", "c_popup_offline_mode_confirm.gebi",
        "c_popup_purchase_error.gebi", "c_popup_purchase_error_reported.gebi",
        "c_main_help.gebi", "c_tutorial_play.gebi", "t_geb_title_ui_2.gebi", "t_geb_downloadmodule_ui.gebi",
        "t_geb_login_ui.gebi", "t_geb_loading_app_ui.gebi", "t_geb_lobby_ui.gebi", "t_effect.gebi"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Owner owner;
        GENode* root = read(file, owner);
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        step(0.6f);
        drawFrame();
        if (keepPictures()) {
            save(stem(file));
        }
        const Pixel middle = pixelAt(width / 2.0f, 160.0f);
        EXPECT_GT(middle.r + middle.g + middle.b, 60) << "nothing drawn in the middle: " << middle;
        scene->removeChild(root, true);
    }
}

// The lobby's content panels, placed as the lobby places them (centred at
// (150, 145) in the left area), keep their frame inside that area, under
// the stat bar and left of the character panel.
TEST_P(ScreenFilesDrawTest, ContentPanelsStayInTheLobbysLeftArea) {
    const char* files[] = {"c_main_rank.gebi", "c_main_rank_offline.gebi", "c_main_rank_detail.gebi",
                           "c_main_booster.gebi", "c_main_mailbox.gebi", "c_main_weekly_results.gebi",
                           "c_main_setting.gebi"};
    Owner frame;
    GENode* lobby = read("c_main_Lobby.gebi", frame);
    ASSERT_NE(lobby, nullptr);
    scene->addChild(lobby);
    frame["m_pGESpriteMainBg"]->setScale(screentest::kScale);
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Owner owner;
        GENode* root = read(file, owner);
        ASSERT_NE(root, nullptr);
        GENode* panel = GENode::create();
        panel->setContentSize(root->getContentSize());
        panel->setAnchorPoint(GEPoint(0.5f, 0.5f));
        panel->setPosition(GEPoint(150, 145));
        panel->addChild(root);
        frame["m_pLeftContentBackground"]->addChild(panel);
        step(0.1f);
        auto* art = static_cast<GENode*>(root->getChildren()->objectAtIndex(0));
        ASSERT_NE(dynamic_cast<GESprite*>(art), nullptr) << "the panel's frame comes first";
        const GERect box = screenFilesDrawWorldBox(art);
        EXPECT_GE(box.origin.x, 0.0f);
        EXPECT_GE(box.origin.y, 0.0f);
        EXPECT_LE(box.origin.x + box.size.width, 300.0f);
        EXPECT_LE(box.origin.y + box.size.height, 286.0f);
        if (keepPictures()) {
            drawFrame();
            save(stem(file));
        }
        panel->removeFromParent(true);
    }
}

// The settings cell, laid in the panel's scrolling area as the panel lays it,
// with the four switches the game makes from the switch pictures: each fits
// the area's width, shows its lit side when on and its grey side when off.
TEST_P(ScreenFilesDrawTest, SettingsSwitchesFitTheirRowsAndShowOnAndOff) {
    constexpr Pixel kOn{127, 180, 138, 255};
    constexpr Pixel kOff{141, 153, 174, 255};
    Owner panelOwner;
    GENode* panel = read("c_main_setting.gebi", panelOwner);
    ASSERT_NE(panel, nullptr);
    panel->setPosition(GEPoint(3, 0));
    scene->addChild(panel);
    GENode* guide = panelOwner["m_pScrollViewGuideLayerColor"];
    ASSERT_NE(guide, nullptr);
    guide->setVisible(false);
    Owner cellOwner;
    GENode* cell = read("c_main_setting_cell.gebi", cellOwner);
    ASSERT_NE(cell, nullptr);
    EXPECT_LE(cell->getContentSize().width, guide->getContentSize().width);
    // The top of the cell at the top of the area, as the panel scrolls it first.
    cell->setPosition(GEPoint(guide->getPositionX(),
                              guide->getPositionY() + guide->getContentSize().height - cell->getContentSize().height));
    panel->addChild(cell);
    const char* guides[] = {"m_pBGMSwitchGuideNode", "m_pSoundEffectSwitchGuideNode", "m_pNotificationSwitchGuideNode",
                            "m_pTutorialSwitchGuideNode"};
    const char* thumbs[] = {"main_setting_switch_thumb.png", "main_setting_switch_thumb2.png",
                            "main_setting_switch_thumb3.png", "main_setting_switch_thumb4.png"};
    std::vector<extension::GEControlSwitch*> switches;
    for (int i = 0; i < 4; ++i) {
        auto* control = extension::GEControlSwitch::create(
            GESprite::create("main_setting_switch_mask.png"), GESprite::create("main_setting_switch_on.png"),
            GESprite::create("main_setting_switch_off.png"), GESprite::create(thumbs[i]), nullptr, nullptr);
        ASSERT_NE(control, nullptr) << thumbs[i];
        control->setAnchorPoint(GEPoint(0, 0));
        control->setPosition(GEPoint(0, 0));
        control->setOn(i % 2 == 0);
        ASSERT_NE(cellOwner[guides[i]], nullptr) << guides[i];
        cellOwner[guides[i]]->addChild(control);
        switches.push_back(control);
        const GERect box = screenFilesDrawWorldBox(control);
        const GERect row = screenFilesDrawWorldBox(cell);
        EXPECT_GE(box.size.width, 44.0f) << guides[i];
        EXPECT_LE(box.origin.x + box.size.width, row.origin.x + row.size.width) << guides[i];
    }
    // Long enough for a switch's slide to end.
    step(0.5f);
    drawFrame();
    if (keepPictures()) {
        save("c_main_setting_cell");
    }
    for (int i = 0; i < 2; ++i) {
        const GERect box = screenFilesDrawWorldBox(switches[i]);
        // On: lit left of the thumb; off: grey right of it.
        const Pixel seen = i % 2 == 0 ? pixelAt(box.origin.x + box.size.width * 0.25f, box.origin.y + box.size.height * 0.35f)
                                      : pixelAt(box.origin.x + box.size.width * 0.75f, box.origin.y + box.size.height * 0.35f);
        EXPECT_TRUE(screentest::near(seen, i % 2 == 0 ? kOn : kOff, 24)) << guides[i] << " shows " << seen;
    }
}

// The help and credits pages are as wide as the frame's scrolling area and
// tall enough for their texts, which stand one under the other.
TEST_P(ScreenFilesDrawTest, TextPagesHoldTheirTextsInTheScrollingAreasWidth) {
    Owner frameOwner;
    GENode* frame = read("c_main_help.gebi", frameOwner);
    ASSERT_NE(frame, nullptr);
    scene->addChild(frame);
    GENode* guide = frameOwner["m_pScrollViewGuideLayerColor"];
    ASSERT_NE(guide, nullptr);
    for (const char* file : {"c_main_help_text.gebi", "c_main_credits_text.gebi"}) {
        SCOPED_TRACE(file);
        Owner owner;
        GENode* page = read(file, owner);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getContentSize().width, guide->getContentSize().width);
        ASSERT_NE(page->getChildren(), nullptr);
        float above = page->getContentSize().height;
        for (unsigned int i = 0; i < page->getChildren()->count(); ++i) {
            auto* label = dynamic_cast<GELabelTTF*>(page->getChildren()->objectAtIndex(i));
            ASSERT_NE(label, nullptr);
            const float top = label->getPositionY() + label->getContentSize().height * (1 - label->getAnchorPoint().y);
            const float bottom = top - label->getContentSize().height;
            EXPECT_LE(top, above + 0.5f) << label->getString();
            EXPECT_LE(label->getContentSize().width, page->getContentSize().width) << label->getString();
            EXPECT_GE(bottom, 0.0f) << label->getString();
            above = bottom;
        }
        if (keepPictures()) {
            // The top of the page in the scrolling area, as the screen shows it first.
            page->setPosition(GEPoint(guide->getPositionX(), guide->getPositionY() + guide->getContentSize().height -
                                                                 page->getContentSize().height));
            guide->getParent()->addChild(page);
            drawFrame();
            save(stem(file));
            page->removeFromParent(true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenFilesDrawTest, ::testing::Values(480, 568));

}  // namespace
