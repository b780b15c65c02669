#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEScene.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemFont.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/devscreens/T_BoostShopEventTarget.h"
#include "game/devscreens/T_GEBiEffectEventTarget.h"
#include "game/devscreens/T_TitleEventTarget.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/HNLBoostShopInfoNode.h"
#include "game/screens/HNLBoostShopManager.h"
#include "game/screens/HNLBoostShopNode.h"
#include "game/screens/LobbyEventTarget.h"

using namespace VRKLibrary;

namespace {

// Boosts 201 to 203 of this edition's type and 204 of the other edition's.
constexpr char kBoosts[] = R"("stuff": {
    "201": {"stuffType": "B", "buyType": 1, "price": 100, "slotPriority": 1},
    "202": {"stuffType": "B", "buyType": 1, "price": 200, "slotPriority": 2},
    "203": {"stuffType": "B", "buyType": 1, "price": 1500, "slotPriority": 3},
    "204": {"stuffType": "GB", "buyType": 1, "price": 700, "slotPriority": 4}})";

std::string account(int level = 3) {
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Tester", "lv": ")" +
           std::to_string(level) + R"(", "exp": "0", "currentScore": "4321", "coin": 5000, "gem": 7, "lifeCount": 7}, )" +
           kBoosts + "}";
}

// Every node under the root, depth first.
void walk(engine::GENode* node, const std::function<void(engine::GENode*)>& visit) {
    if (node == nullptr) {
        return;
    }
    visit(node);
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
        tapAt(node->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height / 2)));
        frame();
    }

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

// ---- the other edition's boost shop (screen 64) ----

class BoostShopTest : public DevHubScreensTest {
protected:
    void showShop() {
        useAccount(account());
        TWLSocialUser* me = logInWithCatalogue();
        me->getInventory()->addItem(202);
        me->getInventory()->addItem(202);
        show({64});
        slots = nullptr;
        info = nullptr;
        walk(director->getRunningScene(), [this](engine::GENode* node) {
            slots = slots != nullptr ? slots : dynamic_cast<HNLBoostShopNode*>(node);
            info = info != nullptr ? info : dynamic_cast<HNLBoostShopInfoNode*>(node);
        });
        ASSERT_NE(slots, nullptr);
        ASSERT_NE(info, nullptr);
    }
    unsigned char opacityOf(engine::GEMenuItemImage* button) {
        return dynamic_cast<engine::GESprite*>(button->getNormalImage())->getOpacity();
    }

    HNLBoostShopNode* slots = nullptr;
    HNLBoostShopInfoNode* info = nullptr;
};

TEST_F(BoostShopTest, BoostSlotsFillFromTheCatalogueWithTheOwnedCounts) {
    showShop();
    EXPECT_EQ(info->getPosition().x, 240);
    EXPECT_EQ(info->getPosition().y, 20);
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
        EXPECT_EQ(stuff->seq, seqs[slot]) << "the B boosts first, then the GB ones";
        EXPECT_STREQ(slots->m_pUserBoostAmountLabelBMFont[slot]->getString(), amounts[slot]);
        EXPECT_EQ(slots->m_pUserBoostAmountLabelBMFont[slot]->getOpacity(), slot == 1 ? 255 : 122);
        // The picture is the boost's own, in the old picture's place.
        engine::GESprite* picture = slots->m_pBoostSlotSprite[slot];
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->getParent(), nullptr);
        const std::string frame = TWLEquipmentManager::getInstance()->find(seqs[slot])->resourceKey + "_shop.png";
        EXPECT_TRUE(picture->isFrameDisplayed(
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str())));
    }
    EXPECT_EQ(slots->m_pBoostSlotButton[4]->getUserData(), nullptr) << "an empty slot keeps the scene file's look";
}

TEST_F(BoostShopTest, ATouchedSlotShowsItsItemAndOnlyOneFocusStays) {
    showShop();
    press(slots->m_pBoostSlotButton[0]);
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
    EXPECT_EQ(opacityOf(slots->m_pBoostSlotButton[0]), 122);
    EXPECT_EQ(info->m_pSelectedItemBGSprite->getOpacity(), 122);
    // The price follows its icon and the guide holds both.
    const float iconWidth = info->m_pPriceCoinIconSprite->getContentSize().width;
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
    EXPECT_EQ(opacityOf(slots->m_pBoostSlotButton[0]), 255) << "the old slot is lit again";

    press(slots->m_pUpgradeSlotButton[2]);
    EXPECT_EQ(slots->getFocusQueue().size(), 1u) << "three slots in a row leave one focus";
    EXPECT_EQ(slots->getSelectedButton(), slots->m_pUpgradeSlotButton[2]);
    EXPECT_EQ(info->getName(), "강화 3");
    engine::GENode* focus = slots->getFocusQueue().front();
    press(slots->m_pUpgradeSlotButton[2]);
    EXPECT_EQ(slots->getFocusQueue().front(), focus) << "the focused slot again changes nothing";
    EXPECT_EQ(info->getName(), "강화 3");
    // The focus sits just off the card's corner.
    const engine::GEPoint corner = slots->m_pUpgradeSlotButton[2]->getPosition();
    EXPECT_FLOAT_EQ(focus->getPosition().x, corner.x - 3);
    EXPECT_FLOAT_EQ(focus->getPosition().y, corner.y - 2);
}

TEST_F(BoostShopTest, PurchaseAndGameStartOnlyPlayASound) {
    showShop();
    press(slots->m_pBoostSlotButton[1]);
    const int coins = TWLSocialManager::getInstance()->getMe()->getCoins();
    const std::size_t requests = peer->requests().size();
    effectsPlayed();
    press(info->m_pPurchaseButton);
    press(info->m_pGameStartButton);
    EXPECT_EQ(effectsPlayed(), 2);
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe()->getCoins(), coins);
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe()->getInventory()->getItemCount(202)->count, 2);
    EXPECT_EQ(peer->requests().size(), requests);
    EXPECT_EQ(stack(), (std::vector<int>{64}));
}

TEST_F(BoostShopTest, CloseSwitchesTheLobbyAndLeavingUnregistersThePanels) {
    showShop();
    press(slots->m_pBoostShopCloseButton);
    auto* lobby = screen<LobbyEventTarget>(31);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getContentMode(), 1);
    show({kLobbyId});
    EXPECT_EQ(HNLBoostShopManager::getInstance()->getInfoNodeDelegate(), nullptr);
    EXPECT_EQ(HNLBoostShopManager::getInstance()->getShopNodeDelegate(), nullptr);
}

// The shop on a 568 x 320 screen: the Korean name is drawn in the Hangul font.
TEST_F(BoostShopTest, AScreenshotShowsTheKoreanName) {
    constexpr float kWidth = 568;
    constexpr float kHeight = 320;
    view->setFrame(engine::GERect(0, 0, kWidth, kHeight));
    ASSERT_TRUE(view->layoutSubviews());
    engine::GEEGLView* glView = engine::GEEGLView::sharedOpenGLView();
    glView->setFrameSize(kWidth, kHeight);
    glView->setDesignResolutionSize(kWidth, kHeight, engine::kResolutionExactFit);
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
    ASSERT_EQ(width, static_cast<int>(kWidth));
    int light = 0;
    int dark = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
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

    view->setFrame(engine::GERect(0, 0, enginetest::kHeadlessWidth, enginetest::kHeadlessHeight));
    view->layoutSubviews();
    glView->setFrameSize(enginetest::kHeadlessWidth, enginetest::kHeadlessHeight);
}

}  // namespace
