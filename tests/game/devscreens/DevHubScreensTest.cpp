/*
 * Drives the developer hub screens through the shop screen fixture and checks what each one shows
 * and does. account builds the account answer with a four-boost catalogue, and the fixtures show
 * screens by id. They find nodes by walking the running scene depth first and press them with a
 * tap at their world-space middle followed by one frame. Fixture classes cover the boost shop, the
 * developer title, the test lobby and the social-network and popup test screens. The tests check
 * label texts, the screen stack, requests reaching the peer, recorded analytics and advertising
 * calls, and pixels read back from the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "tests/engine/platform/linux/ScopedViewSize.h"
#include "engine/core/GEScene.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemFont.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/devscreens/T_BoostShopEventTarget.h"
#include "game/devscreens/T_FacebookEventTarget.h"
#include "game/devscreens/T_LobbyEventTarget.h"
#include "game/devscreens/T_PopupEventTarget.h"
#include "game/devscreens/T_GEBiEffectEventTarget.h"
#include "game/devscreens/T_TitleEventTarget.h"
#include "game/foundation/AnalyticsKit.h"
#include "game/foundation/InterstitialKit.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/HNLBoostShopInfoNode.h"
#include "game/screens/HNLBoostShopManager.h"
#include "game/screens/HNLBoostShopNode.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/TWLNoticeEventTarget.h"

using namespace VRKLibrary;

namespace {

// Boosts 201 to 203 of this edition's type and 204 of the other edition's.
constexpr char kBoosts[] = R"("stuff": {
    "201": {"stuffType": "B", "buyType": 1, "price": 100, "slotPriority": 1},
    "202": {"stuffType": "B", "buyType": 1, "price": 200, "slotPriority": 2},
    "203": {"stuffType": "B", "buyType": 1, "price": 1500, "slotPriority": 3},
    "204": {"stuffType": "GB", "buyType": 1, "price": 700, "slotPriority": 4}})";

// Level goes into the record as a quoted string and lives as a bare number; kBoosts is spliced
// after the record, giving {"kind": ..., "record": {...}, "stuff": {...}}.
std::string account(int level = 3, int lives = 7) {
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Tester", "lv": ")" +
           std::to_string(level) + R"(", "exp": "0", "currentScore": "4321", "coin": 5000, "gem": 7, "lifeCount": )" + std::to_string(lives) + "}, " +
           kBoosts + "}";
}

// Every answer the social-network stand-in has made reaches the game.
void deliverSocial() {
    // At most eight rounds, stopping as soon as nothing waits, so answers produced while
    // delivering get delivered in a later round without looping forever.
    for (int round = 0; round < 8 && LocalSocialNetwork::getInstance()->waitingAnswerCount() > 0; ++round) {
        LocalSocialNetwork::getInstance()->deliverAnswers();
    }
}

// Every node under the root, depth first.
void walk(engine::GENode* node, const std::function<void(engine::GENode*)>& visit) {
    if (node == nullptr) {
        return;
    }
    visit(node);
    // Pre-order recursion: a node is visited before its children, and every child is taken to be a
    // GENode.
    if (engine::GEArray* children = node->getChildren()) {
        for (engine::GEObject* child : *children) {
            walk(static_cast<engine::GENode*>(child), visit);
        }
    }
}

class DevHubScreensTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        TWLEquipmentManager::getInstance()->loadData(1);
        TWLLevelContentsDataManager::getInstance()->loadData();
    }

    // The text menu item of the running scene with that text.
    engine::GEMenuItemFont* menuItem(const std::string& text) {
        // The walk does not stop early, so when several items carry the text the last one in
        // depth-first order wins; items without a parent are skipped.
        engine::GEMenuItemFont* found = nullptr;
        walk(director->getRunningScene(), [&](engine::GENode* node) {
            auto* item = dynamic_cast<engine::GEMenuItemFont*>(node);
            auto* label = item != nullptr ? dynamic_cast<engine::GELabelTTF*>(item->getLabel()) : nullptr;
            if (label != nullptr && text == label->getString() && item->getParent() != nullptr) {
                found = item;
            }
        });
        return found;
    }
    // The item's middle, pressed the way a finger does; the item is scaled from its corner.
    void press(engine::GENode* node) {
        ASSERT_NE(node, nullptr);
        const engine::GESize size = node->getContentSize();
        // The middle comes from content size in the node's own space, converted to world space, so
        // scale and anchor are already applied; frame() lets the tap be handled before the caller
        // checks.
        tapAt(node->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height / 2)));
        frame();
    }

    // Every TTF label under list, list included, in depth-first order; each friend row therefore
    // gives one string.
    static std::vector<std::string> lines(engine::GENode* list) {
        std::vector<std::string> result;
        walk(list, [&](engine::GENode* node) {
            if (auto* label = dynamic_cast<engine::GELabelTTF*>(node)) {
                result.emplace_back(label->getString());
            }
        });
        return result;
    }
};

// ---- the other edition's boost shop (kBoostShopTest) ----

class BoostShopTest : public DevHubScreensTest {
protected:
    void showShop() {
        useAccount(account());
        TWLSocialUser* me = logInWithCatalogue();
        // Two copies of boost 202 give slot 1 the owned count "2" and leave the other boosts at
        // "0".
        me->getInventory()->addItem(202);
        me->getInventory()->addItem(202);
        show({ScreenId::kBoostShopTest});
        slots = nullptr;
        info = nullptr;
        // The first HNLBoostShopNode and the first HNLBoostShopInfoNode in depth-first order are
        // kept; later matches are ignored by the null checks.
        walk(director->getRunningScene(), [this](engine::GENode* node) {
            slots = slots != nullptr ? slots : dynamic_cast<HNLBoostShopNode*>(node);
            info = info != nullptr ? info : dynamic_cast<HNLBoostShopInfoNode*>(node);
        });
        ASSERT_NE(slots, nullptr);
        ASSERT_NE(info, nullptr);
    }
    unsigned char opacityOf(engine::GEMenuItemImage* button) {
        // Expects the normal image to be a GESprite; the cast result is used without a check.
        return dynamic_cast<engine::GESprite*>(button->getNormalImage())->getOpacity();
    }

    HNLBoostShopNode* slots = nullptr;
    HNLBoostShopInfoNode* info = nullptr;
};

TEST_F(BoostShopTest, BoostSlotsFillFromTheCatalogueWithTheOwnedCounts) {
    showShop();
    EXPECT_EQ(HNLBoostShopManager::getInstance()->getInfoNodeDelegate(), info);
    EXPECT_EQ(HNLBoostShopManager::getInstance()->getShopNodeDelegate(), slots);
    const int seqs[] = {201, 202, 203, 204};
    const char* amounts[] = {"0", "2", "0", "0"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        engine::GEMenuItemImage* button = slots->m_pBoostSlotButton[slot];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), slot);
        auto* stuff = static_cast<const TWLShopStuff*>(button->getUserData());
        ASSERT_NE(stuff, nullptr);
        // Slots follow the catalogue's order: 201 to 203 of type B, then 204 of type GB.
        EXPECT_EQ(stuff->seq, seqs[slot]) << "the B boosts first, then the GB ones";
        EXPECT_STREQ(slots->m_pUserBoostAmountLabelBMFont[slot]->getString(), amounts[slot]);
        // Only the owned boost's count is fully opaque; the unowned counts are dimmed to 122.
        EXPECT_EQ(slots->m_pUserBoostAmountLabelBMFont[slot]->getOpacity(), slot == 1 ? 255 : 122);
        // The picture is the boost's own, in the old picture's place.
        engine::GESprite* picture = slots->m_pBoostSlotSprite[slot];
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->getParent(), nullptr);
        const std::string frame = TWLEquipmentManager::getInstance()->find(seqs[slot])->resourceKey + "_shop.png";
        EXPECT_TRUE(picture->isFrameDisplayed(
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str())));
    }
    // Four boosts fill slots 0 to 3, so slot 4 stays without user data.
    EXPECT_EQ(slots->m_pBoostSlotButton[4]->getUserData(), nullptr) << "an empty slot keeps the scene file's look";
}

// Both panels whole and side by side in the middle of the view, the info
// panel a little above the slot panel's bottom: at their own size on a
// phone's 568 points, smaller in the 480 points of a 3:2 view, which is
// narrower than the two.
TEST_F(BoostShopTest, ThePanelsStandSideBySideWithinTheView) {
    // World-space box from the transformed corners (0, 0) and the content size, so it already
    // reflects any scale applied by the screen.
    const auto worldBox = [](engine::GENode* node) {
        const engine::GEPoint low = node->convertToWorldSpace(engine::GEPoint(0, 0));
        const engine::GEPoint high =
            node->convertToWorldSpace(engine::GEPoint(node->getContentSize().width, node->getContentSize().height));
        return engine::GERect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    constexpr float kMargin = T_BoostShopEventTarget::kViewMargin;
    // 568 wide, and the design width, which is narrower than the two panels together.
    for (const float width : {568.0f, kDesignWidth}) {
        SCOPED_TRACE(width);
        const enginetest::ScopedViewSize size(view, width, kDesignHeight);
        ASSERT_TRUE(size.laidOut());
        showShop();
        const engine::GERect slotBox = worldBox(slots);
        const engine::GERect infoBox = worldBox(info);
        // One scale read off the slot panel; the info panel must share it.
        const float scale = slotBox.size.width / slots->getContentSize().width;
        EXPECT_FLOAT_EQ(infoBox.size.width / info->getContentSize().width, scale);
        EXPECT_NEAR(slotBox.getMaxX(), infoBox.getMinX(), 0.01f) << "side by side";
        // The info panel's bottom lies kInfoPanelY scaled points above the slot panel's bottom.
        EXPECT_NEAR(infoBox.getMinY() - slotBox.getMinY(), T_BoostShopEventTarget::kInfoPanelY * scale, 0.01f);
        EXPECT_NEAR(slotBox.getMinX(), width - infoBox.getMaxX(), 0.01f) << "in the middle";
        EXPECT_GE(slotBox.getMinX(), kMargin - 0.01f);
        EXPECT_GE(std::min(slotBox.getMinY(), infoBox.getMinY()), kMargin - 0.01f);
        EXPECT_LE(std::max(slotBox.getMaxY(), infoBox.getMaxY()), kDesignHeight - kMargin + 0.01f);
        // When the two panels plus both margins do not fit, they shrink until their joint width
        // equals the width less two margins; otherwise they stay at scale 1.
        if (width < slots->getContentSize().width + info->getContentSize().width + 2 * kMargin) {
            EXPECT_NEAR(infoBox.getMaxX() - slotBox.getMinX(), width - 2 * kMargin, 0.01f) << "as large as fits";
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "never larger than drawn";
        }
    }
}

TEST_F(BoostShopTest, ATouchedSlotShowsItsItemAndOnlyOneFocusStays) {
    showShop();
    press(slots->m_pBoostSlotButton[0]);
    // Pressing slot 0 fills the info panel from the item behind that slot: kind, name, picture and
    // a coin price.
    EXPECT_EQ(info->getItem(), 0);
    EXPECT_EQ(info->getSlot(), 0);
    EXPECT_EQ(info->getKind(), 6);
    EXPECT_EQ(info->getName(), "강화 1");
    EXPECT_EQ(info->getPicture(), "boost_item_up1.png");
    EXPECT_STREQ(info->m_pPriceLabelTTF->getString(), "1,000");
    EXPECT_TRUE(info->m_pPriceCoinIconSprite->isVisible());
    EXPECT_FALSE(info->m_pPriceGemIconSprite->isVisible());
    EXPECT_TRUE(info->m_pUpgradeItemDescLabelBMFont->isVisible());
    EXPECT_FALSE(info->m_pBoostItemDescLabelBMFont->isVisible());
    EXPECT_STREQ(info->m_pUpgradeItemDescLabelBMFont->getString(), "+1");
    // The touched slot and the selection background are dimmed to 122 while focused.
    EXPECT_EQ(opacityOf(slots->m_pBoostSlotButton[0]), 122);
    EXPECT_EQ(info->m_pSelectedItemBGSprite->getOpacity(), 122);
    // The price follows its icon and the guide holds both.
    const float iconWidth = info->m_pPriceCoinIconSprite->getContentSize().width;
    // Price label starts two points after the coin icon, and the guide node spans icon, gap and
    // label together.
    EXPECT_FLOAT_EQ(info->m_pPriceLabelTTF->getPosition().x, iconWidth + 2);
    EXPECT_FLOAT_EQ(info->m_pPriceGuideNode->getContentSize().width,
                    iconWidth + 2 + info->m_pPriceLabelTTF->getContentSize().width);

    press(slots->m_pBoostSlotButton[3]);
    EXPECT_EQ(info->getKind(), 2);
    EXPECT_EQ(info->getName(), "부스트 4");
    EXPECT_EQ(info->getPicture(), "boost_item_bst1.png");
    EXPECT_STREQ(info->m_pPriceLabelTTF->getString(), "4,000");
    EXPECT_STREQ(info->m_pSelectedItemNameLabelTTF->getString(), "부스트 4");
    EXPECT_NE(std::string(info->m_pSelectedItemDescriptionLabelTTF->getString()).find("부활"), std::string::npos);
    EXPECT_TRUE(info->m_pBoostItemDescLabelBMFont->isVisible());
    EXPECT_FALSE(info->m_pUpgradeItemDescLabelBMFont->isVisible());
    // Moving the focus to slot 3 restores full opacity on slot 0.
    EXPECT_EQ(opacityOf(slots->m_pBoostSlotButton[0]), 255) << "the old slot is lit again";

    press(slots->m_pUpgradeSlotButton[2]);
    // Three different slots touched in a row still leave a single entry in the focus queue.
    EXPECT_EQ(slots->getFocusQueue().size(), 1u) << "three slots in a row leave one focus";
    EXPECT_EQ(slots->getSelectedButton(), slots->m_pUpgradeSlotButton[2]);
    EXPECT_EQ(info->getName(), "강화 3");
    engine::GENode* focus = slots->getFocusQueue().front();
    press(slots->m_pUpgradeSlotButton[2]);
    EXPECT_EQ(slots->getFocusQueue().front(), focus) << "the focused slot again changes nothing";
    EXPECT_EQ(info->getName(), "강화 3");
    // The focus sits just off the card's corner.
    const engine::GEPoint corner = slots->m_pUpgradeSlotButton[2]->getPosition();
    // The focus is offset by (-3, -2) from the card's position.
    EXPECT_FLOAT_EQ(focus->getPosition().x, corner.x - 3);
    EXPECT_FLOAT_EQ(focus->getPosition().y, corner.y - 2);
}

TEST_F(BoostShopTest, PurchaseAndGameStartOnlyPlayASound) {
    showShop();
    press(slots->m_pBoostSlotButton[1]);
    const int coins = TWLSocialManager::getInstance()->getMe()->getCoins();
    const std::size_t requests = peer->requests().size();
    // The count so far is read and dropped, so the later read covers just the two presses.
    effectsPlayed();
    press(info->m_pPurchaseButton);
    press(info->m_pGameStartButton);
    EXPECT_EQ(effectsPlayed(), 2);
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe()->getCoins(), coins);
    // The owned count of boost 202 stays 2, and the peer request count stays unchanged once
    // requests settle, so neither press buys anything.
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe()->getInventory()->getItemCount(202)->count, 2);
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(peer->requests().size(), requests);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kBoostShopTest}));
}

TEST_F(BoostShopTest, CloseSwitchesTheLobbyAndLeavingUnregistersThePanels) {
    showShop();
    press(slots->m_pBoostShopCloseButton);
    auto* lobby = screen<LobbyEventTarget>(ScreenId::kLobby);
    ASSERT_NE(lobby, nullptr);
    // Close sets the lobby's content mode to 1; showing the lobby afterwards takes the shop away
    // and clears both delegates on the manager.
    EXPECT_EQ(lobby->getContentMode(), 1);
    show({ScreenId::kLobby});
    EXPECT_EQ(HNLBoostShopManager::getInstance()->getInfoNodeDelegate(), nullptr);
    EXPECT_EQ(HNLBoostShopManager::getInstance()->getShopNodeDelegate(), nullptr);
}

// The shop on a 568 x 320 screen: the Korean name is drawn in the Hangul font.
TEST_F(BoostShopTest, AScreenshotShowsTheKoreanName) {
    constexpr float kWidth = 568;
    constexpr float kHeight = 320;
    const enginetest::ScopedViewSize phone(view, kWidth, kHeight);
    ASSERT_TRUE(phone.laidOut());
    showShop();
    press(slots->m_pBoostSlotButton[3]);
    frames(30);
    engine::GELabelTTF* name = info->m_pSelectedItemNameLabelTTF;
    EXPECT_STREQ(name->getFontName(), "NanumGothic");
    // Light text on the dark panel: count the light pixels where the name stands.
    const engine::GESize size = name->getContentSize();
    const engine::GEPoint low = name->convertToWorldSpace(engine::GEPoint(0, 0));
    const engine::GEPoint high = name->convertToWorldSpace(engine::GEPoint(size.width, size.height));
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    frame();
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    // The buffer is as wide as the view in points, so point coordinates index pixels directly.
    ASSERT_EQ(width, static_cast<int>(kWidth));
    int light = 0;
    int dark = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            // 4 bytes per pixel; world y counts up from the bottom while rows are indexed here
            // from the top, hence height − 1 − y.
            const std::size_t at =
                (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            // Light means all of red, green and blue above 200; anything else counts as dark.
            const bool isLight = rgba[at] > 200 && rgba[at + 1] > 200 && rgba[at + 2] > 200;
            light += isLight ? 1 : 0;
            dark += isLight ? 0 : 1;
        }
    }
    EXPECT_GT(size.width, 30) << "four glyphs wide";
    EXPECT_GT(light, 40) << "the glyphs are drawn";
    EXPECT_GT(dark, light) << "and they are glyphs, not a filled box";
    std::filesystem::create_directories(DEVSCREENS_SCREENSHOT_DIR);
    EXPECT_TRUE(view->saveFrameToPNG(std::string(DEVSCREENS_SCREENSHOT_DIR) + "/boost_shop_568.png"));
}

// ---- the developer title (kDeveloperTitle) ----

class TitleTest : public DevHubScreensTest {
protected:
    T_TitleEventTarget* showTitle() {
        show({ScreenId::kDeveloperTitle});
        return screen<T_TitleEventTarget>(ScreenId::kDeveloperTitle);
    }
    static std::string textOf(engine::GENode* label) {
        auto* ttf = dynamic_cast<engine::GELabelTTF*>(label);
        return ttf != nullptr ? ttf->getString() : "<none>";
    }
};

TEST_F(TitleTest, WithoutAPlayerTheFileTextsStayAndTheLevelButtonsDoNothing) {
    TWLSettingDataManager::getInstance()->setTutorialEnabled(true, true);
    T_TitleEventTarget* title = showTitle();
    ASSERT_NE(title, nullptr);
    // With nobody logged in, the texts from the scene file stay as they are.
    EXPECT_EQ(textOf(title->m_pGELabelUserNickName), "Welcome");
    EXPECT_EQ(textOf(title->m_pGELabelCurHighScore), "HighScore : 0");
    // Tutorial was switched on just before, so entering the title must switch it off.
    EXPECT_FALSE(TWLSettingDataManager::getInstance()->isTutorialEnabled()) << "every entry switches it off";
    EXPECT_TRUE(lines(title->getFriendListLayer()).empty());
    EXPECT_NE(menuItem("UI Test"), nullptr);
    EXPECT_NE(menuItem("Facebook"), nullptr);
    // With no player, both level buttons return without effect; the null sender is accepted.
    title->actionLevelUpButtonClick(nullptr, 0);
    title->actionLevelDownButtonClick(nullptr, 0);
    press(title->m_pGEControlLoginButton);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kTestLogin})) << "the login button leads back to the test login";
}

TEST_F(TitleTest, ThePlayerIsGreetedAndTheLevelMovesInMemoryOnly) {
    useAccount(account(3));
    TWLSocialUser* me = logInWithCatalogue();
    T_TitleEventTarget* title = showTitle();
    EXPECT_EQ(textOf(title->m_pGELabelUserNickName), "Welcome Tester");
    EXPECT_EQ(textOf(title->m_pGELabelCurHighScore), "HighScore : 4321");
    // With a player logged in, the login button's normal title reads "Logout".
    EXPECT_STREQ(title->m_pGEControlLoginButton->getTitleForState(engine::extension::kControlStateNormal)->getCString(),
                 "Logout");
    EXPECT_EQ(lines(title->getFriendListLayer()), (std::vector<std::string>{"#1 lv.3 Tester Score : 4321"}));

    const std::size_t requests = peer->requests().size();
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    title->actionLevelUpButtonClick(nullptr, 0);
    // Level 3 up to 4 also sets the experience to the table's value for level 4.
    EXPECT_EQ(me->getLevel(), 4);
    EXPECT_EQ(me->getExp(), levels->getExp(4));
    EXPECT_EQ(lines(title->getFriendListLayer()), (std::vector<std::string>{"#1 lv.4 Tester Score : 4321"}));
    title->actionLevelDownButtonClick(nullptr, 0);
    title->actionLevelDownButtonClick(nullptr, 0);
    EXPECT_EQ(me->getLevel(), 2);
    EXPECT_EQ(me->getExp(), levels->getExp(2));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    // Level changes stay in memory; the peer's request count is unchanged after requests settle.
    EXPECT_EQ(peer->requests().size(), requests) << "nothing is sent";

    // Level 1 and the table's top are the ends; the list is not redrawn there.
    title->actionLevelDownButtonClick(nullptr, 0);
    engine::GENode* list = title->getFriendListLayer();
    title->actionLevelDownButtonClick(nullptr, 0);
    EXPECT_EQ(me->getLevel(), 1);
    EXPECT_EQ(title->getFriendListLayer(), list);
    // At the table's top, a further level up leaves both the level and the list layer pointer
    // unchanged.
    me->setLevel(levels->getMaxLevel());
    title->actionLevelUpButtonClick(nullptr, 0);
    EXPECT_EQ(me->getLevel(), levels->getMaxLevel());
    EXPECT_EQ(title->getFriendListLayer(), list);
}

TEST_F(TitleTest, TheButtonsAreTouchedLikeADeveloperDoes) {
    useAccount(account(3));
    TWLSocialUser* me = logInWithCatalogue();
    T_TitleEventTarget* title = showTitle();
    engine::GENode* levelUp = nullptr;
    // Finds the control button whose normal title is "Level +"; if several match, the last one in
    // depth-first order is kept.
    walk(title, [&](engine::GENode* node) {
        auto* button = dynamic_cast<engine::extension::GEControlButton*>(node);
        if (button != nullptr && std::string(button->getTitleForState(engine::extension::kControlStateNormal)
                                                 ->getCString()) == "Level +") {
            levelUp = button;
        }
    });
    press(levelUp);
    EXPECT_EQ(me->getLevel(), 4);
    press(title->m_pGEControlLoginButton);
    // Logging out empties the user list entirely and returns to the test login screen.
    EXPECT_EQ(TWLSocialManager::getInstance()->getUserList()->count(), 0) << "every user is gone, the player too";
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kTestLogin}));
}

TEST_F(TitleTest, StartRunsATestRunAndWhileLockedOnlyThePlayDataChange) {
    useAccount(account(3));
    logInWithCatalogue();
    T_TitleEventTarget* title = showTitle();
    // While the screen manager is locked, Start sets play mode 999 but the stack keeps the title.
    screens->lock();
    title->actionStartButtonClick(nullptr, 0);
    EXPECT_EQ(TWLMainGamePlayDataManager::getInstance()->getPlayMode(), 999);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kDeveloperTitle}));
    screens->unlock();
    // Once unlocked, the heart start leads to the run loading screen, whereas Start goes straight
    // to the run with its two HUD screens.
    title->actionStartHeartClick(nullptr, 0);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kRunLoading}));
    show({ScreenId::kDeveloperTitle});
    title->actionStartButtonClick(nullptr, 0);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kRun, ScreenId::kRunHud, ScreenId::kDebugHud}));
}

// The effect test reached from the title's menu plays its three timelines in turn.
TEST_F(TitleTest, TheEffectTestPlaysStartLoadingAndEnd) {
    showTitle();
    press(menuItem("GEBiEffectTest"));
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kEffectTest}));
    auto* effect = screen<T_GEBiEffectEventTarget>(ScreenId::kEffectTest);
    // Records each change of the current code over 240 frames, so the result lists the codes in
    // the order they appeared.
    std::vector<int> codes{effect->getCurrentCode()};
    for (int step = 0; step < 60 * 4; ++step) {
        frame();
        if (effect->getCurrentCode() != codes.back()) {
            codes.push_back(effect->getCurrentCode());
        }
    }
    EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3}));
    // A new entry starts again at the first timeline.
    show({ScreenId::kEffectTest});
    EXPECT_EQ(effect->getCurrentCode(), 0);
}

// ---- the test lobby (kTestLobby) ----

class TestLobbyTest : public DevHubScreensTest {
protected:
    void scriptLobby(int lives) {
        const std::string record = account(3, lives);
        std::string routes;
        // The same account record answers the login, catalogue and before-play routes.
        for (const char* path : {"member/guestDefaultUserInfo.vq", "member/defaultUserInfo.vq", "shop/stuffList.vq",
                                 "game/beforePlay.vq"}) {
            routes += std::string(routes.empty() ? "" : ",") + "\"/" + path + "\": " + record;
        }
        // One friend, scored 9000 at level 5, answers the friend list route.
        routes += R"(, "/member/friendList.vq": {"data": {"friendList": [
            {"memberSeq": "901", "nickName": "Friend", "currentScore": "9000", "lv": "5", "platformType": "F",
             "socialId": "fb901", "picture": "dummy01"}]}})";
        peer->setScript("{\"routes\": {" + routes + "}}");
        // Friends come from the game server, as online.
        TWLSocialManager::getInstance()->setLocalMode(false);
    }
    T_LobbyEventTarget* lobbyAfterLogin() {
        show({ScreenId::kTestLobby});
        auto* lobby = screen<T_LobbyEventTarget>(ScreenId::kTestLobby);
        press(lobby->m_pGEControlFacebookLoginButton);
        // Each poll delivers pending social answers, then waits for the player to exist, the busy
        // count to reach zero and both friend and user waits to end.
        EXPECT_TRUE(waitUntil([lobby] {
            deliverSocial();
            return TWLSocialManager::getInstance()->getMe() != nullptr && lobby->getBusyCount() == 0 &&
                   !lobby->isFriendsPending() && !lobby->isWaitingForUser();
        }));
        return lobby;
    }
    static std::string textOf(engine::GENode* label) {
        auto* ttf = dynamic_cast<engine::GELabelTTF*>(label);
        return ttf != nullptr ? ttf->getString() : "<none>";
    }
};

TEST_F(TestLobbyTest, LogsInThroughTheSocialNetworkAndListsTheFriends) {
    scriptLobby(7);
    T_LobbyEventTarget* lobby = lobbyAfterLogin();
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getLoginData()->getLoginType(), VRKSocialLoginData::kLoginTypeFacebook);
    EXPECT_EQ(textOf(lobby->m_pGELabelUserNickName), "Tester");
    EXPECT_EQ(textOf(lobby->m_pGELabelUserCurHighScore), "HighScore : 4321");
    EXPECT_EQ(textOf(lobby->m_pGELabelUserLevel), "Lv.3");
    // Gold shows the account's gem count and silver its coin count.
    EXPECT_EQ(textOf(lobby->m_pGELabelUserGold), "7");
    EXPECT_EQ(textOf(lobby->m_pGELabelUserSilver), "5000");
    // A lifeCount of 7 reads "5 + 2"; with 5 lives the label reads "5" and with 0 it reads "0".
    EXPECT_EQ(textOf(lobby->m_pGELabelUserHeartCount), "5 + 2");
    EXPECT_FALSE(lobby->m_pGEControlFacebookLoginButton->isVisible());
    EXPECT_EQ(lines(lobby->getFriendListLayer()),
              (std::vector<std::string>{"#1 lv.5 Friend Score : 9000", "#2 lv.3 Tester Score : 4321"}));
    EXPECT_TRUE(lobby->isTouchEnabled());
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    // Exactly one friend list request reaches the peer.
    EXPECT_EQ(peer->requestsTo("member/friendList.vq").size(), 1u);

    // Log out: the labels clear and the log-in button is back.
    lobby->socialLogout();
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe(), nullptr);
    // After logout the level reads "Lv.0" and hearts "0", and the login button shows again.
    EXPECT_EQ(textOf(lobby->m_pGELabelUserLevel), "Lv.0");
    EXPECT_EQ(textOf(lobby->m_pGELabelUserHeartCount), "0");
    EXPECT_TRUE(lobby->m_pGEControlFacebookLoginButton->isVisible());
}

TEST_F(TestLobbyTest, AnOpenSessionLogsInWithoutATouch) {
    // The session is opened before the lobby appears, so the lobby logs in on entry without a
    // press.
    VRKFacebookConnect::sharedFacebookConnect()->loginToFacebook();
    deliverSocial();
    ASSERT_TRUE(VRKFacebookLoginData::isSessionOpen());
    scriptLobby(5);
    show({ScreenId::kTestLobby});
    auto* lobby = screen<T_LobbyEventTarget>(ScreenId::kTestLobby);
    // Touch stays off until the login finishes and the busy count drops to zero.
    EXPECT_FALSE(lobby->isTouchEnabled()) << "busy while the login goes on";
    ASSERT_TRUE(waitUntil([lobby] {
        deliverSocial();
        return TWLSocialManager::getInstance()->getMe() != nullptr && lobby->getBusyCount() == 0;
    }));
    EXPECT_EQ(textOf(lobby->m_pGELabelUserHeartCount), "5");
    EXPECT_TRUE(lobby->isTouchEnabled());
}

TEST_F(TestLobbyTest, PlayNeedsALifeAndSendsTheBeforePlayRequest) {
    scriptLobby(0);
    T_LobbyEventTarget* lobby = lobbyAfterLogin();
    EXPECT_EQ(textOf(lobby->m_pGELabelUserHeartCount), "0");
    // With zero lives, startRun leaves the stack as it was and sends no before-play request.
    lobby->startRun();
    ASSERT_TRUE(framesThenSettled(1));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kTestLobby}));
    EXPECT_TRUE(peer->requestsTo("game/beforePlay.vq").empty());
}

// ---- the social-network and popup tests (kSocialNetworkTest and kPopupTest) ----

class FacebookTestScreenTest : public DevHubScreensTest {
protected:
    // The account and the real-money list, both held back under the name when one is given.
    void answerCatalogues(const std::string& hold = "") {
        // With a hold name, both answers carry a "hold" entry, so the peer keeps them until
        // release is called with that name; insert(1, ...) places it just after the record's
        // opening brace.
        const std::string held = hold.empty() ? "" : R"("hold": ")" + hold + R"(", )";
        useAccount(account(3).insert(1, held),
                   R"("/shop/cashItemList.vq": {)" + held + R"("data": {"cashItemList": []}})");
    }
    T_FacebookEventTarget* showFacebookTest() {
        answerCatalogues();
        show({ScreenId::kSocialNetworkTest});
        auto* test = screen<T_FacebookEventTarget>(ScreenId::kSocialNetworkTest);
        EXPECT_TRUE(waitUntil([test] { return test->getPendingAnswers() == 0; }));
        return test;
    }
};

TEST_F(FacebookTestScreenTest, FlurryOpensThePopupTestWhoseNumberComesBackOnClose) {
    AnalyticsKit::sharedKit()->reset();
    answerCatalogues("catalogues");
    show({ScreenId::kSocialNetworkTest});
    auto* test = screen<T_FacebookEventTarget>(ScreenId::kSocialNetworkTest);
    // Both held catalogue answers are still outstanding here.
    EXPECT_EQ(test->getPendingAnswers(), 2);
    press(menuItem("Flurry"));
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest})) << "no popup before both catalogue answers";

    peer->release("catalogues");
    ASSERT_TRUE(waitUntil([test] { return test->getPendingAnswers() == 0; }));
    press(menuItem("Flurry"));
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest}));
    std::vector<std::string> names;
    for (const AnalyticsKit::Event& event : AnalyticsKit::sharedKit()->events()) {
        names.push_back(event.pageView ? "page view" : event.name);
    }
    // Both Flurry presses are recorded, the first made while the answers were still held, each as
    // a "flurry" then a "test" event after the initial page view.
    EXPECT_EQ(names, (std::vector<std::string>{"page view", "flurry", "test", "flurry", "test"}));
    EXPECT_EQ(AnalyticsKit::sharedKit()->events().back().parameters,
              (std::map<std::string, std::string>{{"key1", "test1"}, {"key2", "test2"}}));

    auto* popup = screen<T_PopupEventTarget>(ScreenId::kPopupTest);
    press(menuItem("Noti - play"));
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest, ScreenId::kNotice}));
    auto* notice = screen<TWLNoticeEventTarget>(ScreenId::kNotice);
    EXPECT_STREQ(notice->m_pTitleLabelTTF->getString(), "notification Test");
    // The notice carries the popup test's own kTestLink.
    EXPECT_EQ(notice->getLink(), T_PopupEventTarget::kTestLink);
    screens->popTarget(notice);
    frames(20);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest}));
    press(menuItem("updatePopup"));
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest, ScreenId::kUpdateNotice}));
    const std::string line = "update update update update update update update update update update update\n";
    EXPECT_EQ(std::string(screen<TWLNoticeEventTarget>(ScreenId::kUpdateNotice)->m_pDescriptionLabelTTF->getString()),
              line + line);
    screens->popTarget(screens->getTarget(ScreenId::kUpdateNotice));
    frames(20);
    // Close does nothing while the screen manager is locked.
    screens->lock();
    press(menuItem("Close"));
    frames(20);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest}));
    screens->unlock();

    press(menuItem("Close"));
    frames(20);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest}));
    // Closing the popup sends its random value back, and the label shows it as decimal text.
    EXPECT_EQ(std::string(test->m_poppedValueLabel->getString()), std::to_string(popup->getRandomValue()));
}

TEST_F(FacebookTestScreenTest, ThePopupTestOpensTheShopOnTopAndAnyOtherPoppedScreenIsIgnored) {
    T_FacebookEventTarget* test = showFacebookTest();
    press(menuItem("Flurry"));
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest}));
    press(menuItem("WendlererShop"));
    // The shop opens above the popup test along with the network wait screen.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kSocialNetworkTest, ScreenId::kPopupTest, ScreenId::kCharacterShop,
                                         ScreenId::kNetworkWait}));
    // A popped screen that is not the popup test leaves the label alone.
    test->onTargetPopped(screens->getTarget(ScreenId::kCharacterShop));
    // Only the popup test's pop writes the label; popping the shop leaves it empty.
    EXPECT_STREQ(test->m_poppedValueLabel->getString(), "");
}

TEST_F(FacebookTestScreenTest, TheTokenIsShownMaskedAndTheAdvertisingGlueIsDriven) {
    VRKFacebookConnect::sharedFacebookConnect()->loginToFacebook();
    deliverSocial();
    T_FacebookEventTarget* test = showFacebookTest();
    const std::string token = VRKFacebookConnect::sharedFacebookConnect()->accessToken();
    // The token must be longer than eight characters for its last four to be shown.
    ASSERT_GT(token.size(), 8u);
    const std::string shown = test->m_accessTokenLabel->getString();
    EXPECT_EQ(shown.find(token.substr(0, token.size() - 4)), std::string::npos) << "never the whole token";
    // The label holds four asterisks and then only the token's last four characters.
    EXPECT_EQ(shown, "****" + token.substr(token.size() - 4));
    EXPECT_NE(menuItem("Facebook Logout"), nullptr);
    EXPECT_EQ(menuItem("Facebook Login"), nullptr);
    press(menuItem("Facebook Logout"));
    deliverSocial();
    frame();
    // After logout and one frame, the menu offers login instead of logout.
    EXPECT_NE(menuItem("Facebook Login"), nullptr);
    EXPECT_EQ(menuItem("Facebook Logout"), nullptr);

    InterstitialKit::sharedKit()->clearRecords();
    press(menuItem("ChartBoost"));
    // Pressing ChartBoost records exactly one show request for the named location.
    EXPECT_EQ(InterstitialKit::sharedKit()->showRequests(), (std::vector<std::string>{"tallowmere2"}));
}

TEST(FacebookTestScreenMask, TheTokenKeepsAtMostItsLastFourCharacters) {
    EXPECT_EQ(T_FacebookEventTarget::maskedToken(""), "");
    // An 8-character token keeps none of its characters, while the 18-character one keeps its last
    // four.
    EXPECT_EQ(T_FacebookEventTarget::maskedToken("abcdefgh"), "****");
    EXPECT_EQ(T_FacebookEventTarget::maskedToken("EAAB1234567890wxyz"), "****wxyz");
}

}  // namespace
