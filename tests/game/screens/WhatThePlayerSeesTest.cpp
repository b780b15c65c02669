#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/screens/ScreenInk.h"
#include "tests/game/screens/SocialPanelsFixture.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GEControlSwitch.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItem.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/devscreens/MessengerFriendCell.h"
#include "game/devscreens/MessengerFriendsInfoNode.h"
#include "game/devscreens/MessengerUserInfoNode.h"
#include "game/devscreens/T_MessengerMainEventTarget.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/ResultEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/ResultDefeatFriendEventTarget.h"
#include "game/screens/ResultLevelRewardEventTarget.h"
#include "game/screens/ResultRestoreEventTarget.h"
#include "game/screens/ResultTipEventTarget.h"
#include "game/screens/TWLCreditEventTarget.h"
#include "game/screens/TWLHelpEventTarget.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLMainRankDetailNode.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/screens/TWLSettingCellNode.h"
#include "game/screens/TWLSettingsNode.h"
#include "game/screens/TWLShopPreviewScreenHooks.h"
#include "game/screens/TWLStatBar.h"
#include "game/screens/TutorialEventTarget.h"
#include "game/shop/EquipmentShopPopupEventTarget.h"
#include "game/shop/TWLEquipmentShopTableViewCell.h"
#include "game/shop/TWLShopPreviewHooks.h"
#include "game/shop/TWLShopRandomEquipmentConfirmEventTarget.h"
#include "game/shop/TWLShopRandomEquipmentPopupEventTarget.h"
#include "game/shop/TWLShopStuffManager.h"
#include "tests/support/GameState.h"

using looktest::PixelBox;
using looktest::ScreenInk;
using looktest::ScreenShot;
using shoptest::PlayerScreen;
using VRKLibrary::LobbyEventTarget;
using VRKLibrary::TWLSocialManager;

namespace {

// The most a plain ground's pixels stray from one colour (of 255).
constexpr int kPlainGround = 4;
// A friend whose name is longer than a mail's room for it.
constexpr int kLongNamedFriend = 901;
constexpr char kLongName[] = "Bartholomew Maximilian Longname";
// The character shop's runner that is drawn at random, for players of level 15: a tagged, locked card.
constexpr unsigned int kRareCard = 6;
// Points a part keeps clear of its neighbours, and from its panel's edges.
constexpr int kClearance = 4;
// Points from a popup frame's top edge to the middle of its title band.
constexpr int kTitleBandMiddle = 20;
constexpr int kNineDigits = 999999999;
constexpr int kSevenDigits = 9999999;

// The plain stretch round the middle of a balance's box, read with its
// number hidden: the columns whose middle rows show nothing but the box's
// ground, from the icon on the left to the plus on the right.
PixelBox plainStretch(const ScreenShot& picture, const PixelBox& area) {
    const PixelBox box = picture.clip(area);
    const int top = box.top + box.height() / 3;
    const int bottom = box.bottom - box.height() / 3;
    const int middle = (box.left + box.right) / 2;
    const looktest::Rgb ground = picture.at(middle, (top + bottom) / 2);
    const auto plain = [&](int x) {
        for (int y = top; y < bottom; ++y) {
            if (looktest::channelDistance(picture.at(x, y), ground) > kPlainGround) {
                return false;
            }
        }
        return true;
    };
    int left = middle;
    while (left > box.left && plain(left - 1)) {
        --left;
    }
    int right = middle;
    while (right < box.right && plain(right)) {
        ++right;
    }
    return PixelBox{left, box.top, right, box.bottom};
}

// The visible children of a node, in order.
std::vector<engine::GENode*> visibleChildren(engine::GENode* node) {
    std::vector<engine::GENode*> found;
    if (node != nullptr && node->getChildren() != nullptr) {
        for (engine::GEObject* child : *node->getChildren()) {
            auto* part = static_cast<engine::GENode*>(child);
            if (part->isVisible()) {
                found.push_back(part);
            }
        }
    }
    return found;
}

// Every node of the kind under the node, depth first.
template <typename Kind>
std::vector<engine::GENode*> allUnder(engine::GENode* node) {
    std::vector<engine::GENode*> found;
    if (node != nullptr && node->getChildren() != nullptr) {
        for (engine::GEObject* child : *node->getChildren()) {
            auto* part = static_cast<engine::GENode*>(child);
            if (dynamic_cast<Kind*>(part) != nullptr) {
                found.push_back(part);
            }
            const std::vector<engine::GENode*> below = allUnder<Kind>(part);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}

// The sprites under the node that show the frame on the screen (they and
// every node above them visible).
std::vector<engine::GENode*> showing(engine::GENode* node, const char* frameName) {
    engine::GESpriteFrame* frame = engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    std::vector<engine::GENode*> found;
    for (engine::GENode* sprite : allUnder<engine::GESprite>(node)) {
        bool shown = static_cast<engine::GESprite*>(sprite)->isFrameDisplayed(frame);
        for (engine::GENode* above = sprite; shown && above != nullptr; above = above->getParent()) {
            shown = above->isVisible();
        }
        if (shown) {
            found.push_back(sprite);
        }
    }
    return found;
}

// The one sprite under the node that shows the frame; null when none or several do.
engine::GENode* theOneShowing(engine::GENode* node, const char* frameName) {
    const std::vector<engine::GENode*> found = showing(node, frameName);
    return found.size() == 1 ? found.front() : nullptr;
}

// Pixels between two boxes: how far the nearer edges lie apart, 0 or less
// where the boxes meet.
int pixelsBetween(const PixelBox& a, const PixelBox& b) {
    return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom});
}

// The game's real screens on the two screens a player meets most, read by
// their pixels: a player in the lobby (a social-network login, a mail from a
// friend with a long name, last week's winners with the player second) who
// opens the panels and popups of the lobby.
class WhatThePlayerSeesTest : public socialtest::SocialPanelsFixture,
                              public ::testing::WithParamInterface<const PlayerScreen*> {
protected:
    void SetUp() override {
        playerScreen = GetParam();
        SocialPanelsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        VRKLibrary::TWLShopPreviewHooks::install(&previews);
        ink = std::make_unique<ScreenInk>(view, playerScreen->pixelHeight, playerScreen->pixelsPerPoint,
                                          [this] { director->mainLoop(); });
        script({{kLongNamedFriend, kLongName, 100, "F", 600.0}, {902, "Bob", 50}}, {{11, kLongNamedFriend}},
               "[" + socialtest::winner(1, "Ann", 903, 9000) + ", " + socialtest::winner(2, "Me", 900, 8000) + ", " +
                   socialtest::winner(3, "Cid", 904, 7000) + "]",
               "{}", "", shoptest::kShopGoods);
        enterLobby(socialtest::kSocialPanelsSocial);
    }
    void TearDown() override {
        VRKLibrary::TWLShopPreviewHooks::install(nullptr);
        // The frame caches are purged below: no sheet counts as loaded afterwards.
        testsupport::forgetSingletons<VRKLibrary::VRKUtils>();
        SocialPanelsFixture::TearDown();
    }

    // Points of the screen's design, in pixels.
    int pixels(float points) const {
        return static_cast<int>(points * ink->pixelsPerPoint() + 0.5f);
    }

    VRKLibrary::TWLSettingsNode* openSettings() {
        tap(lobby()->getRankBoard()->m_pMenuitemSetting);
        frames(30);
        return dynamic_cast<VRKLibrary::TWLSettingsNode*>(lobby()->getCurrentPanel());
    }

    VRKLibrary::EquipmentShopPopupEventTarget* openCharacterShop() {
        VRKLibrary::TWLShopStuffManager::getInstance()->requestStuffList(nullptr);
        EXPECT_TRUE(waitUntil([] {
            return !VRKLibrary::TWLShopStuffManager::getInstance()->getStuffList(0).empty();
        }));
        open(VRKLibrary::ScreenId::kCharacterShop);
        frames(12);
        return screen<VRKLibrary::EquipmentShopPopupEventTarget>(VRKLibrary::ScreenId::kCharacterShop);
    }
    // The card, scrolled to the list's left edge.
    VRKLibrary::TWLEquipmentShopTableViewCell* cardShown(VRKLibrary::EquipmentShopPopupEventTarget* shop,
                                                         unsigned int index) {
        engine::extension::GETableView* list = shop->getTableView();
        const float width = VRKLibrary::TWLEquipmentShopTableViewCell::kWidth;
        list->setContentOffset(engine::GEPoint(-width * static_cast<float>(index), 0), false);
        frames(2);
        return dynamic_cast<VRKLibrary::TWLEquipmentShopTableViewCell*>(list->findCell(index));
    }

    // The one mail, from the friend with the long name.
    TWLMailBoxCell* longNamedMail() {
        TWLMailBoxNode* mailBox = openMailBox();
        frames(5);
        const std::vector<TWLMailBoxCell*> cells = mailBox != nullptr ? mailCells(mailBox) : std::vector<TWLMailBoxCell*>{};
        return cells.size() == 1 ? cells.front() : nullptr;
    }

    TWLMainWeeklyResultNode* weeklyResultShown() {
        TWLMainWeeklyResultNode* panel = showWeekly();
        EXPECT_TRUE(panel != nullptr && waitUntil([panel] { return panel->isShown(); }));
        frames(20);
        return panel;
    }

    // The running scene, where every shown screen is drawn.
    engine::GENode* scene() const { return director->getRunningScene(); }

    // The row below a popup frame's title band: the band's colour down from
    // its middle, with the node over it hidden, at two places of the frame's
    // left (where no title lies), the lower where something passes one.
    int titleBandBottom(engine::GENode* frame, engine::GENode* over) {
        const PixelBox box = ink->boxOf(frame);
        const ScreenShot without = ink->measure(over).without;
        int bottom = 0;
        for (const int x : {box.left + pixels(20), box.left + pixels(60)}) {
            int y = box.top + pixels(kTitleBandMiddle);
            const looktest::Rgb band = without.at(x, y);
            while (y + 1 < box.bottom && looktest::channelDistance(without.at(x, y + 1), band) <= kPlainGround) {
                ++y;
            }
            bottom = std::max(bottom, y + 1);
        }
        return bottom;
    }

    // Most of a ring just inside a card's edges differs from the ground it
    // lies on: the card's body shows, not only the marks drawn on it.
    void expectShowsAsACard(engine::GENode* card, const std::string& name) {
        const ScreenShot without = ink->measure(card).without;
        const ScreenShot with = ink->shot();
        const PixelBox box = ink->boxOf(card);
        const PixelBox ring{box.left + pixels(4), box.top + pixels(4), box.right - pixels(4), box.bottom - pixels(4)};
        int shown = 0;
        int all = 0;
        const auto look = [&](int x, int y) {
            ++all;
            shown += looktest::channelDistance(with.at(x, y), without.at(x, y)) > ScreenInk::kInkThreshold ? 1 : 0;
        };
        for (int x = ring.left; x < ring.right; ++x) {
            look(x, ring.top);
            look(x, ring.bottom - 1);
        }
        for (int y = ring.top; y < ring.bottom; ++y) {
            look(ring.left, y);
            look(ring.right - 1, y);
        }
        EXPECT_GE(shown * 4, all * 3) << name << ": " << shown << " of " << all
                                      << " pixels around the card's edges show it, at " << box;
    }

    VRKLibrary::TWLShopPreviewScreenHooks previews;
    std::unique_ptr<ScreenInk> ink;
};

// Words read against their own ground: a popup's text against the popup
// alone (not the lobby's labels and switches through it), a tip's words
// against a panel no line crosses.
TEST_P(WhatThePlayerSeesTest, TextReadsAgainstAPlainGround) {
    VRKLibrary::TWLSettingsNode* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tap(settings->getCell()->m_pBoostHelpButton);
    frames(20);
    auto* help = screen<VRKLibrary::TWLHelpEventTarget>(VRKLibrary::ScreenId::kHelp);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->getScrollView(), nullptr);
    const PixelBox area = ink->boxOf(help->m_pScrollViewGuideLayerColor);
    int read = 0;
    for (engine::GENode* text : visibleChildren(help->getScrollView()->getContainer())) {
        if (area.contains(ink->inkOf(text))) {
            ++read;
            EXPECT_LE(ink->groundSpreadUnder(text), kPlainGround)
                << "help: " << static_cast<engine::GELabelTTF*>(text)->getString();
        }
    }
    EXPECT_GE(read, 3) << "the help page's first lines are in view";

    // Every tip of the result page, online and offline.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline tips" : "online tips");
        if (offline) {
            TWLSocialManager::getInstance()->getMe()->setLoginData(std::make_unique<VRKLibrary::VRKOfflineLoginData>());
        }
        show({VRKLibrary::ScreenId::kResultTip});
        frames(60);  // the curtain leaves, the panel pops in
        auto* page = screen<VRKLibrary::ResultTipEventTarget>(VRKLibrary::ScreenId::kResultTip);
        ASSERT_NE(page, nullptr);
        ASSERT_GE(page->getCandidates().size(), 5u);
        for (engine::GENode* tip : page->getCandidates()) {
            for (engine::GENode* other : page->getCandidates()) {
                other->setVisible(other == tip);
            }
            // Its explanation, the text the panel's lines crossed.
            const std::vector<engine::GENode*> parts = visibleChildren(tip);
            ASSERT_FALSE(parts.empty());
            auto* words = dynamic_cast<engine::GELabelTTF*>(parts.back());
            ASSERT_NE(words, nullptr);
            EXPECT_LE(ink->groundSpreadUnder(words), kPlainGround) << words->getString();
            // Its picture, a little scene on a card, reads as a card on the
            // panel: not only the card's brighter marks show.
            expectShowsAsACard(parts.front(), words->getString());
        }
    }
}

// What lies over or beside a text keeps clear of it: the tutorial's tapping
// hand and its rings of the words under them, its hands over the run's JUMP
// and SLIDE (and the how-to-play page's) of the buttons' captions, a locked
// card's padlock of its unlock text.
TEST_P(WhatThePlayerSeesTest, NothingCoversAText) {
    // The padlock's gold never lies under the words (the card's picture,
    // dimmed by the mask, has no colour that bright).
    VRKLibrary::EquipmentShopPopupEventTarget* shop = openCharacterShop();
    ASSERT_NE(shop, nullptr);
    VRKLibrary::TWLEquipmentShopTableViewCell* card = cardShown(shop, kRareCard);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->m_pMaskSprite->isVisible()) << "the card is locked";
    const ScreenInk::Ink words = ink->measure(card->m_pMaskDescriptonLabelTTF);
    ASSERT_FALSE(words.box.empty());
    int gold = 0;
    for (int y = words.box.top; y < words.box.bottom; ++y) {
        for (int x = words.box.left; x < words.box.right; ++x) {
            const looktest::Rgb colour = words.without.at(x, y);
            gold += colour.r > 200 && colour.g > 150 && colour.g < 230 && colour.b < 90 ? 1 : 0;
        }
    }
    EXPECT_EQ(gold, 0) << "padlock pixels under \"" << card->m_pMaskDescriptonLabelTTF->getString() << "\"";

    // The touch prompt of a tutorial tip, over a whole tap of the hand: the
    // overlay over the HUD, whose buttons its hands point at, and over no run
    // to pause (a tip of this type dims nothing).
    show({VRKLibrary::ScreenId::kRunHud, VRKLibrary::ScreenId::kTutorial});
    auto* overlay = screen<VRKLibrary::TutorialEventTarget>(VRKLibrary::ScreenId::kTutorial);
    ASSERT_NE(overlay, nullptr);
    overlay->showTip(2, 1, 0, nullptr);
    frames(61);  // the prompt comes a second after the tip
    engine::GENode* prompt = overlay->getTouchInfoRoot();
    ASSERT_TRUE(prompt != nullptr && prompt->isVisible());
    for (int moment = 0; moment < 4; ++moment) {
        SCOPED_TRACE(moment);
        std::vector<engine::GENode*> covering;
        engine::GENode* text = nullptr;
        for (engine::GENode* part : visibleChildren(prompt)) {
            if (dynamic_cast<engine::GELabelTTF*>(part) != nullptr) {
                text = part;
            } else {
                covering.push_back(part);
            }
        }
        ASSERT_NE(text, nullptr);
        const PixelBox wordsBox = ink->inkOf(text);
        for (engine::GENode* part : covering) {
            const PixelBox partBox = ink->inkOf(part);
            EXPECT_FALSE(partBox.intersects(wordsBox)) << partBox << " over the words at " << wordsBox;
        }
        frames(15);
    }

    // The caption: the light pixels of the button's lower middle, below its
    // arrow and clear of its rounded corners.
    const auto captionOf = [](const looktest::ScreenShot& picture, const PixelBox& button) {
        const int quarter = button.width() / 4;
        const PixelBox area = picture.clip(PixelBox{button.left + quarter, button.top + button.height() * 3 / 5,
                                                    button.right - quarter, button.bottom});
        PixelBox found{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const looktest::Rgb colour = picture.at(x, y);
                if (std::min({colour.r, colour.g, colour.b}) > 200) {
                    found = PixelBox{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                                     std::max(found.bottom, y + 1)};
                }
            }
        }
        return found;
    };
    const auto expectClear = [this, &captionOf](engine::GENode* hand, engine::GENode* button) {
        const ScreenInk::Ink drawn = ink->measure(hand);
        const PixelBox buttonBox = ink->boxOf(button);
        const PixelBox caption = captionOf(drawn.without, buttonBox);
        EXPECT_FALSE(caption.empty()) << "a caption on the button at " << buttonBox;
        EXPECT_TRUE(drawn.box.intersects(buttonBox)) << "the hand " << drawn.box << " points at " << buttonBox;
        EXPECT_FALSE(drawn.box.intersects(caption)) << "the hand " << drawn.box << " over the caption " << caption;
    };

    // The tips' hands over the HUD's buttons, and the how-to-play page's
    // over its pictures of them: each leaves its button's caption in view
    // and still points at the button.
    engine::GENode* hud = screen<VRKLibrary::VRKEventTarget>(VRKLibrary::ScreenId::kRunHud);
    const std::vector<engine::GENode*> jump = showing(hud, "play_btn_jump.png");
    const std::vector<engine::GENode*> slide = showing(hud, "play_btn_slide.png");
    ASSERT_EQ(jump.size(), 1u);
    ASSERT_EQ(slide.size(), 1u);
    const struct {
        const char* tip;
        engine::GENode* hand;
        engine::GENode* button;
    } tips[] = {{"Jump", overlay->m_pGENodeAniJump, jump.front()},
                {"Double Jump", overlay->m_pGENodeAniDoubleJump, jump.front()},
                {"Slide", overlay->m_pGENodeAniSlide, slide.front()}};
    for (const auto& tip : tips) {
        SCOPED_TRACE(tip.tip);
        ASSERT_NE(tip.hand, nullptr);
        tip.hand->setVisible(true);
        // Four moments a little over a quarter of the loop apart: pressed and lifted.
        for (int moment = 0; moment < 4; ++moment) {
            SCOPED_TRACE(moment);
            expectClear(tip.hand, tip.button);
            frames(19);
        }
        tip.hand->setVisible(false);
    }

    show({VRKLibrary::ScreenId::kHowToPlay});
    frames(12);
    engine::GENode* page = screen<VRKLibrary::VRKEventTarget>(VRKLibrary::ScreenId::kHowToPlay);
    const std::vector<engine::GENode*> hands = showing(page, "tut_hand_1.png");
    const std::vector<engine::GENode*> pictures[] = {showing(page, "play_btn_jump.png"),
                                                     showing(page, "play_btn_slide.png")};
    ASSERT_EQ(hands.size(), 2u);
    for (std::size_t i = 0; i < hands.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "the page's Jump" : "the page's Slide");
        ASSERT_EQ(pictures[i].size(), 1u);
        expectClear(hands[i], pictures[i].front());
    }
    show({VRKLibrary::ScreenId::kBlank});
}

// Each part a player needs shows whole where it is: every row of the
// settings without a drag, a card's corner tag as a whole tag, the first
// heading of the rolling credits while the roll begins.
TEST_P(WhatThePlayerSeesTest, EveryPartShowsWhole) {
    // Whole: its ink inside the area that holds it (clipped at no edge) and
    // most of its own size (a picture's margins and shadows draw little).
    const auto expectWhole = [this](engine::GENode* part, const PixelBox& area, const char* name) {
        const PixelBox own = ink->boxOf(part);
        const PixelBox seen = ink->inkOf(part);
        const PixelBox inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
        EXPECT_TRUE(inside.contains(seen)) << name << ": " << seen << " in " << area;
        EXPECT_GE(seen.width(), own.width() * 2 / 3) << name << ": " << seen << " of " << own;
        EXPECT_GE(seen.height(), own.height() * 2 / 3) << name << ": " << seen << " of " << own;
    };
    VRKLibrary::TWLSettingsNode* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    VRKLibrary::TWLSettingCellNode* cell = settings->getCell();
    const PixelBox rows = ink->boxOf(settings->m_pScrollViewGuideLayerColor);
    expectWhole(cell->getMusicSwitch(), rows, "music");
    expectWhole(cell->getEffectsSwitch(), rows, "effects");
    expectWhole(cell->getNotificationSwitch(), rows, "notifications");
    expectWhole(cell->getTutorialSwitch(), rows, "tutorial");
    expectWhole(cell->m_pBoostHelpButton, rows, "Help");
    expectWhole(cell->m_pBoostCreditsButton, rows, "Credits");

    tap(cell->m_pBoostCreditsButton);
    frames(10);  // the spring
    auto* credits = screen<VRKLibrary::TWLCreditEventTarget>(VRKLibrary::ScreenId::kCredits);
    ASSERT_NE(credits, nullptr);
    std::vector<engine::GENode*> lines = visibleChildren(credits->getScrollView()->getContainer());
    ASSERT_FALSE(lines.empty());
    // The page's labels lie top first in the file.
    engine::GENode* heading = lines.front();
    const PixelBox atOpening = ink->inkOf(heading);
    frameAfter(2.0f);
    const PixelBox rolled = ink->inkOf(heading);
    EXPECT_LT(rolled.top, atOpening.top) << "the page rolls";
    // A pixel either way is the glyphs' smoothing at another place.
    EXPECT_NEAR(rolled.height(), atOpening.height(), ink->pixelsPerPoint())
        << "the first heading two seconds into the roll: " << rolled;
    EXPECT_TRUE(ink->boxOf(credits->m_pScrollViewGuideLayerColor).contains(rolled)) << rolled;

    VRKLibrary::EquipmentShopPopupEventTarget* shop = openCharacterShop();
    ASSERT_NE(shop, nullptr);
    VRKLibrary::TWLEquipmentShopTableViewCell* card = cardShown(shop, kRareCard);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->m_pCharacterTag->isVisible());
    const PixelBox cardBox = ink->boxOf(card, card->getContentSize());
    expectWhole(card->m_pCharacterTag, PixelBox{cardBox.left - 1, cardBox.top - 1, cardBox.right + 1, cardBox.bottom + 1},
                "the rare card's tag");
}

// A part stays inside the panel that holds it: a long name inside its mail,
// short of the button, the winners' rows inside last week's panel.
TEST_P(WhatThePlayerSeesTest, PartsStayInsideTheirPanel) {
    TWLMailBoxCell* mail = longNamedMail();
    ASSERT_NE(mail, nullptr);
    const PixelBox name = ink->inkOf(mail->m_pLabelName);
    const PixelBox card = ink->boxOf(mail, engine::GESize(TWLMailBoxDataSource::kCellWidth,
                                                          TWLMailBoxDataSource::kCellHeight));
    EXPECT_TRUE(card.contains(name)) << name << " in " << card;
    EXPECT_LE(name.right, ink->inkOf(mail->m_pCellButton).left) << mail->m_pLabelName->getString();
    lobby()->setContentMode(LobbyEventTarget::kModeRanking);
    frames(25);

    TWLMainWeeklyResultNode* weekly = weeklyResultShown();
    ASSERT_NE(weekly, nullptr);
    const PixelBox rows = ink->inkOf(weekly->m_pGuideTableView);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(ink->boxOf(weekly).contains(rows)) << rows << " in " << ink->boxOf(weekly);

    // The one-message popup's OK inside its frame, clear of the frame's edge.
    show({VRKLibrary::ScreenId::kSettingDisabledNotice});
    frames(20);
    engine::GENode* popupFrame = theOneShowing(scene(), "popup_panel.png");
    const std::vector<engine::GENode*> buttons = allUnder<engine::GEMenuItem>(scene());
    ASSERT_TRUE(popupFrame != nullptr && buttons.size() == 1);
    engine::GENode* ok = buttons.front();
    const PixelBox frame = ink->boxOf(popupFrame);
    const PixelBox inside{frame.left + pixels(kClearance), frame.top + pixels(kClearance),
                          frame.right - pixels(kClearance), frame.bottom - pixels(kClearance)};
    EXPECT_TRUE(inside.contains(ink->inkOf(ok))) << "OK at " << ink->inkOf(ok) << " in the frame " << frame;
}

// What stands beside a part keeps clear of it: the weekly countdown of the
// title ribbon before it, and a draw's box of its popup's title band.
TEST_P(WhatThePlayerSeesTest, NothingRunsIntoItsNeighbour) {
    TWLMainRankBackground* board = lobby()->getRankBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_GE(pixelsBetween(ink->inkOf(board->m_pSpWeeklyTournament), ink->inkOf(board->m_pGuideTime)),
              pixels(kClearance))
        << "the countdown beside the ribbon";

    // The draw's offer and its result: the box below the title band.
    struct Draw {
        VRKLibrary::ScreenId::Value id;
        std::function<engine::GENode*()> box;
    };
    const Draw draws[] = {
        {VRKLibrary::ScreenId::kRandomEquipment,
         [this]() -> engine::GENode* {
             auto* offer = screen<VRKLibrary::TWLShopRandomEquipmentPopupEventTarget>(
                 VRKLibrary::ScreenId::kRandomEquipment);
             return offer->m_pCharmImageSprite->isVisible() ? offer->m_pCharmImageSprite
                                                             : offer->m_pWendlerImageSprite;
         }},
        {VRKLibrary::ScreenId::kRandomEquipmentConfirm, [this]() -> engine::GENode* {
             return screen<VRKLibrary::TWLShopRandomEquipmentConfirmEventTarget>(
                        VRKLibrary::ScreenId::kRandomEquipmentConfirm)
                 ->m_pRewardImageSprite;
         }}};
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.id);
        show({draw.id});
        frames(20);  // the pop-in
        engine::GENode* box = draw.box();
        engine::GENode* popupFrame = theOneShowing(scene(), "popup_medium.png");
        ASSERT_TRUE(box != nullptr && popupFrame != nullptr);
        const int bandBottom = titleBandBottom(popupFrame, box);
        EXPECT_GE(ink->inkOf(box).top - bandBottom, pixels(kClearance))
            << "the box at " << ink->inkOf(box) << ", the band down to " << bandBottom;
    }
}

// Long texts keep to their places: a long name inside the box that holds
// it, cut short before what follows it, in every place a player's or
// friend's name is drawn, and a mail's description before its button; a
// balance of seven digits between its box's icon and plus on the stat bar; a
// long number clear of its neighbours on the result pages.
TEST_P(WhatThePlayerSeesTest, LongNamesAndNumbersKeepToTheirPlaces) {
    {
        VRKLibrary::TWLStatBar* bar = lobby()->getStatBar();
        ASSERT_NE(bar, nullptr);
        VRKLibrary::TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        me->setCoins(kSevenDigits);
        me->setGems(kSevenDigits);
        const struct {
            const char* balance;
            engine::GELabelBMFont* number;
            engine::GENode* box;
        } balances[] = {{"the coins", bar->coinNumber, bar->m_pMenuitemCoin},
                        {"the gems", bar->gemNumber, bar->m_pMenuitemGem}};
        for (const auto& balance : balances) {
            SCOPED_TRACE(balance.balance);
            ASSERT_TRUE(balance.number != nullptr && balance.box != nullptr);
            ASSERT_TRUE(waitUntil([&balance] { return std::string(balance.number->getString()) == "9,999,999"; }));
            const ScreenInk::Ink drawn = ink->measure(balance.number);
            ASSERT_FALSE(drawn.box.empty());
            const PixelBox boxShown = ink->boxOf(balance.box);
            const PixelBox room = plainStretch(drawn.without, boxShown);
            ASSERT_GE(room.width(), boxShown.width() / 3) << "the box's ground along its middle: " << room;
            EXPECT_TRUE(room.contains(drawn.box)) << drawn.box << " beyond the room " << room << " of its box "
                                                  << boxShown;
            EXPECT_GE(drawn.box.width(), room.width() / 2) << "a number still read at a glance: " << drawn.box;
        }
    }

    // The text, the box its ink keeps inside and what lies beside it, whose
    // rectangles its ink stays out of.
    struct Shown {
        engine::GELabelTTF* text = nullptr;
        PixelBox box;
        std::vector<engine::GENode*> neighbours;
    };
    const std::string longNameStart = std::string(kLongName).substr(0, 4);
    // The account a login conflict finds.
    const auto account = std::make_unique<VRKLibrary::TWLSocialUser>();
    engine::GEDictionary* record = engine::GEDictionary::create();
    record->setObject(engine::GEString::create(kLongName), "nickName");
    record->setObject(engine::GEString::create("12"), "lv");
    account->applyServerRecord(record);
    VRKLibrary::TWLSocialUser* longNamed = account.get();
    const auto frameOf = [this](engine::GENode* popup) {
        return ink->boxOf(static_cast<engine::GENode*>(popup->getChildren()->objectAtIndex(0)));
    };
    struct Place {
        const char* where;
        // Words of the text it shows (a long name's first ones: it may be cut).
        std::string shows;
        std::function<Shown()> show;
    };
    const Place places[] = {
        {"a friend's row of the ranking", longNameStart,
         [this] {
             Shown shown;
             engine::extension::GETableView* table = lobby()->getRankBoard()->getRankTable()->getTableView();
             for (engine::GEObject* child : *table->getContainer()->getChildren()) {
                 auto* row = dynamic_cast<TWLMainRankTableCell*>(child);
                 if (row != nullptr && std::string(row->m_pLabelName->getString()).rfind("Bartholomew", 0) == 0) {
                     shown = {row->m_pLabelName, ink->boxOf(row, row->getContentSize()),
                              {row->m_pMenuItemSend, row->m_pMenuItemSent, row->m_pNodeWait}};
                 }
             }
             return shown;
         }},
        {"the friend in detail", longNameStart,
         [this] {
             lobby()->getRankBoard()->getRankTable()->setSelectedUser(
                 TWLSocialManager::getInstance()->getUserAt(1));
             lobby()->setContentMode(LobbyEventTarget::kModeFriendDetail);
             frames(30);
             auto* detail = dynamic_cast<VRKLibrary::TWLMainRankDetailNode*>(lobby()->getCurrentPanel());
             if (detail == nullptr) {
                 return Shown{};
             }
             return Shown{detail->m_pLabelName, ink->boxOf(detail), allUnder<engine::GEMenuItem>(detail)};
         }},
        {"a winner's row of last week", longNameStart,
         [this] {
             lobby()->setContentMode(LobbyEventTarget::kModeRanking);
             frames(25);
             // The player seventh under the long name, the friend second; a
             // mail asking for lives beside the friend's life.
             script({{kLongNamedFriend, kLongName, 100, "F", 600.0}, {902, "Bob", 50}},
                    {{11, kLongNamedFriend}, {12, kLongNamedFriend, "", 2}},
                    "[" + socialtest::winner(1, "Ann", 903, 9000) + ", " +
                        socialtest::winner(2, kLongName, kLongNamedFriend, 8000) + ", " +
                        socialtest::winner(3, "Cid", 904, 7000) + ", " + socialtest::winner(7, kLongName, 900, 1234) +
                        "]",
                    "{}", "", shoptest::kShopGoods);
             TWLMainWeeklyResultNode* weekly = weeklyResultShown();
             Shown shown;
             for (engine::GENode* child : visibleChildren(weekly != nullptr ? weekly->m_pGuideTableView : nullptr)) {
                 auto* row = dynamic_cast<TWLMainRankTableCell*>(child);
                 if (row != nullptr && std::string(row->m_pLabelName->getString()).rfind("Bartholomew", 0) == 0) {
                     shown = {row->m_pLabelName, ink->boxOf(row->m_pLayerCellBackground), {}};
                 }
             }
             return shown;
         }},
        {"the player's own result of last week", longNameStart,
         [this] {
             TWLMainWeeklyResultNode* weekly = lobby()->getWeeklyResultPanel();
             return Shown{weekly->m_pLabelName, ink->boxOf(weekly), {weekly->m_pLabelRank}};
         }},
        {"a mail asking for lives", "Send a life",
         [this] {
             lobby()->setContentMode(LobbyEventTarget::kModeRanking);
             frames(25);
             TWLMailBoxNode* mailBox = openMailBox();
             frames(5);
             for (TWLMailBoxCell* mail : mailBox != nullptr ? mailCells(mailBox) : std::vector<TWLMailBoxCell*>{}) {
                 if (std::string(mail->m_pLabelDescText->getString()).rfind("Send a life", 0) == 0) {
                     return Shown{mail->m_pLabelDescText,
                                  ink->boxOf(mail, engine::GESize(TWLMailBoxDataSource::kCellWidth,
                                                                  TWLMailBoxDataSource::kCellHeight)),
                                  {mail->m_pCellButton}};
                 }
             }
             return Shown{};
         }},
        {"the friend just passed", longNameStart,
         [this] {
             show({VRKLibrary::ScreenId::kResultDefeatFriend});
             frames(90);  // the curtain leaves, the winner rises
             auto* passed =
                 screen<VRKLibrary::ResultDefeatFriendEventTarget>(VRKLibrary::ScreenId::kResultDefeatFriend);
             // Its half of the screen: from half way between the two pictures.
             const PixelBox winner = ink->boxOf(passed->m_pGELayerWinnerImageGuide);
             const PixelBox loser = ink->boxOf(passed->m_pGELayerLoserImageGuide);
             return Shown{passed->m_pGELabelLoserName,
                          PixelBox{(winner.left + winner.right + loser.left + loser.right) / 4, 0,
                                   ink->shot().width(), ink->shot().height()},
                          {passed->m_pGELabelWinnerName}};
         }},
        {"an account found at the login", longNameStart,
         [this, longNamed, &frameOf] {
             auto* conflict =
                 screen<VRKLibrary::TWLLoginConflictEventTarget>(VRKLibrary::ScreenId::kLoginConflict);
             conflict->serverUser = longNamed;
             show({VRKLibrary::ScreenId::kLoginConflict});
             frames(12);  // the spring
             return Shown{conflict->m_pUserNameLabelTTF, frameOf(conflict->m_pBGNode), {conflict->m_pCloseButton}};
         }},
        {"the account kept beside the account dropped", longNameStart,
         [this, longNamed, &frameOf] {
             auto* confirm = screen<VRKLibrary::TWLLoginConflictLoadEventTarget>(
                 VRKLibrary::ScreenId::kLoginConflictLoad);
             confirm->remainUser = longNamed;
             confirm->deletedUser = longNamed;
             show({VRKLibrary::ScreenId::kLoginConflictLoad});
             frames(12);
             return Shown{confirm->m_pRemainUserNameLabelTTF, frameOf(confirm->m_pBGNode),
                          {confirm->m_pDeletedUserNameLabelTTF}};
         }},
        {"a friend in the messenger's list", longNameStart,
         [this] {
             show({VRKLibrary::ScreenId::kMessengerMain});
             frame();
             auto* main = screen<VRKLibrary::T_MessengerMainEventTarget>(VRKLibrary::ScreenId::kMessengerMain);
             const std::vector<engine::GENode*> lists =
                 allUnder<VRKLibrary::MessengerFriendsInfoNode>(main->m_pGuideFriendsInfo);
             if (lists.empty()) {
                 return Shown{};
             }
             const VRKLibrary::MessengerFriendList all{{"f1", kLongName, "", ""}};
             static_cast<VRKLibrary::MessengerFriendsInfoNode*>(lists.front())->onFriends(&all, &all);
             frame();
             const std::vector<engine::GENode*> rows = allUnder<VRKLibrary::MessengerFriendCell>(lists.front());
             if (rows.empty()) {
                 return Shown{};
             }
             auto* row = static_cast<VRKLibrary::MessengerFriendCell*>(rows.front());
             return Shown{row->m_pLabelUserName, ink->boxOf(row),
                          allUnder<engine::extension::GEControlButton>(row)};
         }},
        {"the messenger user's own record", longNameStart,
         [this] {
             auto* main = screen<VRKLibrary::T_MessengerMainEventTarget>(VRKLibrary::ScreenId::kMessengerMain);
             const std::vector<engine::GENode*> panels =
                 allUnder<VRKLibrary::MessengerUserInfoNode>(main->m_pGuideUserInfo);
             if (panels.empty()) {
                 return Shown{};
             }
             auto* panel = static_cast<VRKLibrary::MessengerUserInfoNode*>(panels.front());
             const VRKLibrary::MessengerUser me{"u-1", kLongName, "", "hash-1"};
             panel->onUserInfo(&me);
             frame();
             return Shown{panel->m_pGuideUserName, ink->boxOf(panel->m_pBackground), {}};
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.where);
        const Shown shown = place.show();
        ASSERT_NE(shown.text, nullptr);
        ASSERT_NE(std::string(shown.text->getString()).find(place.shows), std::string::npos)
            << "the text meant is the one shown: " << shown.text->getString();
        const PixelBox text = ink->inkOf(shown.text);
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(shown.box.contains(text)) << text << " in " << shown.box << ": " << shown.text->getString();
        for (engine::GENode* neighbour : shown.neighbours) {
            const PixelBox beside = ink->boxOf(neighbour);
            EXPECT_FALSE(beside.intersects(text)) << text << " runs into " << beside;
        }
    }

    // A score of nine digits and coins and experience of seven, counted up
    // on the first page and on the restored run's page, each with its
    // new-record badge popping clear of the ribbon, the score and its
    // caption; the player's score beside the passed friend's, the coins of
    // the level rewards, and the run's score and coins on its HUD, each
    // inside the screen and clear of what lies beside it.
    VRKLibrary::TWLMainGamePlayDataManager* play = VRKLibrary::TWLMainGamePlayDataManager::getInstance();
    play->setInt(VRKLibrary::MGPD_FINAL_SCORE, kNineDigits);
    play->setInt(VRKLibrary::MGPD_FINAL_COINS, kSevenDigits);
    play->setInt(VRKLibrary::MGPD_FINAL_EXP, kSevenDigits);
    play->setInt(VRKLibrary::MGPD_BEST_SCORE_BEFORE, 1);
    play->setInt(VRKLibrary::MGPD_LEVEL_UP_COINS, kSevenDigits);
    const auto expectClear = [this](engine::GENode* number, const std::vector<engine::GENode*>& beside) {
        const PixelBox drawn = ink->inkOf(number);
        ASSERT_FALSE(drawn.empty());
        // Its own rectangle: what falls off the screen leaves no ink.
        const PixelBox screenBox{0, 0, ink->shot().width(), ink->shot().height()};
        EXPECT_TRUE(screenBox.contains(ink->boxOf(number))) << ink->boxOf(number);
        for (engine::GENode* part : beside) {
            const PixelBox partBox = ink->boxOf(part);
            EXPECT_FALSE(partBox.intersects(drawn)) << drawn << " runs into " << partBox;
        }
    };
    // The caption of a row, by its words.
    const auto caption = [](engine::GENode* page, const char* words) {
        for (engine::GENode* label : allUnder<engine::GELabelTTF>(page)) {
            if (std::string(static_cast<engine::GELabelTTF*>(label)->getString()) == words) {
                return label;
            }
        }
        return static_cast<engine::GENode*>(nullptr);
    };

    struct Counters {
        engine::GENode* score;
        engine::GENode* coins;
        engine::GENode* exp;
    };
    const struct {
        const char* page;
        VRKLibrary::ScreenId::Value id;
        std::function<Counters(engine::GENode*)> counters;
    } tallies[] = {
        {"the first result page", VRKLibrary::ScreenId::kResult,
         [](engine::GENode* page) {
             auto* result = static_cast<VRKLibrary::ResultEventTarget*>(page);
             return Counters{result->getScoreCounter(), result->getCoinCounter(), result->getExpCounter()};
         }},
        {"the restored run's result", VRKLibrary::ScreenId::kResultRestore,
         [](engine::GENode* page) {
             auto* result = static_cast<VRKLibrary::ResultRestoreEventTarget*>(page);
             return Counters{result->getScoreCounter(), result->getCoinCounter(), result->getExpCounter()};
         }},
    };
    for (const auto& tally : tallies) {
        SCOPED_TRACE(tally.page);
        show({tally.id});
        auto* page = screen<VRKLibrary::VRKEventTarget>(tally.id);
        const Counters counters = tally.counters(page);
        ASSERT_NE(counters.score, nullptr);
        const auto scoreShown = [&counters] {
            return std::string(static_cast<engine::GELabelBMFont*>(counters.score)->getString());
        };
        // The badge pops as the count passes the old best, at once; its
        // rectangle through the pop (0.9 s) and the count up to the score
        // (at most three seconds).
        for (int frame = 0; frame < 180 && showing(page, "result_newrecord.png").empty(); ++frame) {
            this->frame();
        }
        const std::vector<engine::GENode*> badge = showing(page, "result_newrecord.png");
        ASSERT_EQ(badge.size(), 1u) << "a new record";
        std::vector<PixelBox> popping;
        for (int moment = 0; moment < 10; ++moment) {
            popping.push_back(ink->boxOf(badge.front()));
            frames(6);
        }
        for (int frame = 0; frame < 180 && scoreShown() != "999,999,999"; ++frame) {
            this->frame();
        }
        ASSERT_EQ(scoreShown(), "999,999,999");
        const std::vector<engine::GENode*> ribbon = showing(page, "result_title.png");
        ASSERT_EQ(ribbon.size(), 1u);
        const std::pair<const char*, engine::GENode*> besideBadge[] = {
            {"the ribbon", ribbon.front()}, {"the score", counters.score}, {"its caption", caption(page, "Score")}};
        for (const auto& [name, part] : besideBadge) {
            ASSERT_NE(part, nullptr) << name;
            const PixelBox partInk = ink->inkOf(part);
            for (const PixelBox& at : popping) {
                EXPECT_FALSE(at.intersects(partInk)) << "the badge at " << at << " over " << name << " " << partInk;
            }
        }
        const struct {
            engine::GENode* number;
            const char* caption;
        } rows[] = {{counters.score, "Score"}, {counters.coins, "Coins"}, {counters.exp, "Experience"}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.caption);
            engine::GENode* words = caption(page, row.caption);
            ASSERT_NE(words, nullptr);
            expectClear(row.number, {words, badge.front()});
        }
    }

    TWLSocialManager::getInstance()->getMe()->setCurrentScore(kNineDigits);
    show({VRKLibrary::ScreenId::kResultDefeatFriend});
    frames(90);  // the curtain leaves, the winner rises
    auto* passed = screen<VRKLibrary::ResultDefeatFriendEventTarget>(VRKLibrary::ScreenId::kResultDefeatFriend);
    {
        SCOPED_TRACE("the friend passed");
        expectClear(passed->m_pGELabelWinnerScore, {passed->m_pGELabelLoserScore, passed->m_pGELabelLoserName});
    }

    show({VRKLibrary::ScreenId::kResultLevelReward});
    frames(30);  // the curtain leaves
    auto* reward = screen<VRKLibrary::ResultLevelRewardEventTarget>(VRKLibrary::ScreenId::kResultLevelReward);
    {
        SCOPED_TRACE("the level rewards");
        expectClear(reward->m_pGELabelRewardCoin, {});
    }

    // The run's own count of the two, on its HUD.
    show({VRKLibrary::ScreenId::kRunHud});
    play->setInt(VRKLibrary::MGPD_SCORE, kNineDigits);
    play->setInt(VRKLibrary::MGPD_COINS, kSevenDigits);
    frames(2);
    auto* hud = screen<VRKLibrary::MainGameHudEventTarget>(VRKLibrary::ScreenId::kRunHud);
    const std::vector<engine::GENode*> coinIcon = showing(hud, "play_icon_coin.png");
    ASSERT_EQ(coinIcon.size(), 1u);
    {
        SCOPED_TRACE("the HUD");
        ASSERT_STREQ(hud->getCoinLabel()->getString(), "9,999,999");
        expectClear(hud->getCoinLabel(), {coinIcon.front(), hud->getScoreLabel()});
        expectClear(hud->getScoreLabel(), {coinIcon.front()});
    }
    show({VRKLibrary::ScreenId::kBlank});
}

// A holder whose picture is not there shows nothing: the player among last
// week's three best has no picture of their own result, and no empty frame.
TEST_P(WhatThePlayerSeesTest, AnEmptyPictureHolderShowsNothing) {
    TWLMainWeeklyResultNode* weekly = weeklyResultShown();
    ASSERT_NE(weekly, nullptr);
    ASSERT_TRUE(weekly->m_pGuideShare->isVisible()) << "the player is among the three";
    EXPECT_LE(ScreenInk::spread(ink->shot(), ink->boxOf(weekly->m_pGuidePhoto)), kPlainGround);
}

// The weekly countdown reads as one row: each number close after the unit
// before it, whatever its digits, and no number over its unit.
TEST_P(WhatThePlayerSeesTest, TheCountdownReadsAsOneRow) {
    TWLMainRankBackground* board = lobby()->getRankBoard();
    ASSERT_NE(board, nullptr);
    struct Case {
        double remaining;
        const char* shown;
    };
    const Case cases[] = {{6 * 86400.0 + 23 * 3600.0 + 59 * 60.0 + 59.5, "6d23h59m5"},
                          {4 * 86400.0 + 16 * 3600.0 + 5 * 60.0 + 41.5, "4d16h5m4"},
                          {86400.0 + 3600.0 + 60.0 + 11.5, "1d1h1m1"}};
    for (const Case& c : cases) {
        setClock(now(), now() + c.remaining);
        frame();  // the board is told of every tick
        std::vector<engine::GENode*> parts;
        std::string shown;
        for (engine::GENode* part : visibleChildren(board->m_pGuideTime)) {
            if (auto* number = dynamic_cast<engine::GELabelBMFont*>(part)) {
                shown += number->getString();
                parts.push_back(part);
            } else if (auto* unit = dynamic_cast<engine::GELabelTTF*>(part)) {
                shown += unit->getString();
                parts.push_back(part);
            }
        }
        SCOPED_TRACE(shown);
        ASSERT_EQ(shown.rfind(c.shown, 0), 0u);
        std::vector<PixelBox> boxes;
        for (engine::GENode* part : parts) {
            boxes.push_back(ink->inkOf(part));
        }
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const int gap = boxes[i].left - boxes[i - 1].right;
            EXPECT_GE(gap, 0) << "part " << i << " runs into the one before";
            EXPECT_LE(gap, pixels(6)) << "part " << i << " stands apart";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WhatThePlayerSeesTest, shoptest::playerScreens(), shoptest::playerScreenName);

}  // namespace
