/*
 * Tests for the boost shop panel, each running in the same order: useAccount with a record built
 * by account(), logInWithCatalogue, then showPanel puts a fresh panel in the running scene.
 * Touches go to the panel's buttons, and each result is read from its labels and slot buttons and
 * from the logged-in user's three last-used magic item seqs, where the panel keeps its choices. A
 * second panel reads those same seqs back. The close test swaps the lobby factory for one that
 * records content switches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/ScreenId.h"
#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEScene.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/BlankET.h"
#include "game/screens/TWLBoostShopLockNode.h"
#include "game/screens/TWLBoostShopNode.h"
#include "game/screens/TWLLobbyContentSwitch.h"

using namespace VRKLibrary;

namespace {

// Eight boosts (the equipment table's 201 to 208; the player of level 3
// reaches 201 to 203), and one boost more than the panel shows.
constexpr char kBoosts[] = R"("stuff": {
    "201": {"stuffType": "B", "buyType": 1, "price": 100, "slotPriority": 1},
    "202": {"stuffType": "B", "buyType": 1, "price": 200, "slotPriority": 2},
    "203": {"stuffType": "B", "buyType": 1, "price": 1500, "slotPriority": 3},
    "204": {"stuffType": "B", "buyType": 1, "price": 700, "slotPriority": 4},
    "205": {"stuffType": "B", "buyType": 1, "price": 800, "slotPriority": 5},
    "206": {"stuffType": "B", "buyType": 1, "price": 900, "slotPriority": 6},
    "207": {"stuffType": "B", "buyType": 1, "price": 1000, "slotPriority": 7},
    "208": {"stuffType": "B", "buyType": 1, "price": 1100, "slotPriority": 8},
    "209": {"stuffType": "B", "buyType": 1, "price": 1, "slotPriority": 9}})";

// Builds the account record and the stuff table. The boosts text is cut at each comma, and each
// piece goes raw into one lastUsedMagicItemSeq field. The default gives "\"0\"", " \"0\"" and "
// \"0\"", where the leading spaces are harmless in JSON. parts.at throws if fewer than three
// pieces are given.
std::string account(int coins, const char* boosts = R"("0", "0", "0")", int level = 3) {
    std::string seqs = boosts;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each pass takes the text up to the next comma, or to the end once no comma is left, and
    // stops after that last piece.
    while (true) {
        const std::size_t comma = seqs.find(',', start);
        parts.push_back(seqs.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // The level is written as a JSON string and the coins as a number. kBoosts follows the record,
    // so the object holds kind, record and stuff.
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": ")" +
           std::to_string(level) + R"(", "coin": )" + std::to_string(coins) + R"(, "gem": 0, "lifeCount": 5, "lastUsedMagicItemSeq1": )" + parts.at(0) +
           R"(, "lastUsedMagicItemSeq2": )" + parts.at(1) + R"(, "lastUsedMagicItemSeq3": )" + parts.at(2) + "}, " +
           kBoosts + "}";
}

class BoostShopNodeTest : public shoptest::ShopScreenFixture {
protected:
    // The panel holds its own reference from new, so it leaves the scene and is released before
    // the fixture tears the scene down.
    void TearDown() override {
        if (panel != nullptr) {
            panel->removeFromParent(true);
            panel->release();
            panel = nullptr;
        }
        ShopScreenFixture::TearDown();
    }
    // The panel in the lobby's place, as the lobby shows it.
    TWLBoostShopNode* showPanel() {
        // A second call drops the earlier panel first. Equipment data loads before construction so
        // the new panel finds the boost records, and one frame runs before the panel is returned.
        if (panel != nullptr) {
            panel->removeFromParent(true);
            panel->release();
        }
        TWLEquipmentManager::getInstance()->loadData(1);
        panel = new TWLBoostShopNode();
        panel->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
        panel->setPosition(engine::GEPoint(150, 145));
        director->getRunningScene()->addChild(panel, 100);
        frame();
        return panel;
    }
    // A seq of 0 is an empty slot, as a dropped boost shows.
    std::vector<int> boosts() const {
        TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        return {me->getLastUsedMagicItemSeq1(), me->getLastUsedMagicItemSeq2(), me->getLastUsedMagicItemSeq3()};
    }
    // Boosts are touched by index: index 0 is seq 201, and the button's tag equals its index.
    void touchBoost(int boost) {
        tap(panel->m_pBoostSlotButton[boost]);
        frame();
    }
    std::string total() const { return panel->m_pSelectedBoostTotalCostLabelTTF->getString(); }
    std::string description() const { return panel->m_pSelectedBoostDescriptionLabelTTF->getString(); }
    engine::Color3B totalColour() const { return panel->m_pSelectedBoostTotalCostLabelTTF->getColor(); }
    // A chosen boost's normal image is dimmed to 100 and a free one stays at 255. A normal image
    // that is not a sprite would make the cast null.
    unsigned char boostOpacity(int boost) const {
        return dynamic_cast<engine::GESprite*>(panel->m_pBoostSlotButton[boost]->getNormalImage())->getOpacity();
    }

    TWLBoostShopNode* panel = nullptr;
};

TEST_F(BoostShopNodeTest, TheEightBoostsShowTheirPricesAndNothingIsChosen) {
    useAccount(account(5000));
    logInWithCatalogue();
    showPanel();
    // Prices above 999 get a thousands separator. Seq 209 is in the table but past kBoostCount, so
    // it gets no button.
    const char* prices[] = {"100", "200", "1,500", "700", "800", "900", "1,000", "1,100"};
    for (int boost = 0; boost < TWLBoostShopNode::kBoostCount; ++boost) {
        SCOPED_TRACE(boost);
        EXPECT_STREQ(panel->m_pBoostSlotPriceLabelTTF[boost]->getString(), prices[boost]);
        EXPECT_EQ(panel->m_pBoostSlotButton[boost]->getTag(), boost);
    }
    for (engine::GEMenuItemImage* slot : panel->m_pSelectedSlotButton) {
        EXPECT_FALSE(slot->isVisible());
    }
    EXPECT_EQ(total(), "0");
    EXPECT_EQ(description(), "Choose up to 3 boosts per play");
    EXPECT_EQ(panel->getContentSize().width, 292);
    EXPECT_EQ(panel->getContentSize().height, 291);
}

TEST_F(BoostShopNodeTest, TheTotalIsRedWhileTheCoinsFallShortAndFollowsTheWallet) {
    useAccount(account(1799));
    TWLSocialUser* me = logInWithCatalogue();
    showPanel();
    // 100 + 200 + 1500 = 1800, one coin more than the 1799 held.
    for (int boost : {0, 1, 2}) {
        touchBoost(boost);
    }
    EXPECT_EQ(boosts(), (std::vector<int>{201, 202, 203}));
    EXPECT_EQ(total(), "1,800");
    EXPECT_EQ(panel->getTotalCost(), 1800);
    EXPECT_FALSE(panel->canAffordSelection());
    EXPECT_EQ(totalColour().r, 255);
    EXPECT_EQ(totalColour().g, 0);
    // One more coin makes 1800, so the selection is affordable and the colour changes after the
    // next frame.
    me->addCoins(1);
    frame();
    EXPECT_TRUE(panel->canAffordSelection());
    EXPECT_EQ(totalColour().r, 0) << "the colour follows the coins while the panel is on screen";
    EXPECT_EQ(me->getCoins(), 1800) << "the panel charges nothing";
}

TEST_F(BoostShopNodeTest, TouchesChooseAndDropBoostsInSlotOrderUpToThree) {
    useAccount(account(5000));
    logInWithCatalogue();
    showPanel();
    // Six touches in this test each play the equipment button sound: three choices, one drop, one
    // re-choice and one slot tap.
    touchBoost(0);
    EXPECT_EQ(boostOpacity(0), 100);
    EXPECT_NE(description(), "Choose up to 3 boosts per play") << "the boost's description";
    touchBoost(1);
    touchBoost(2);
    EXPECT_EQ(boosts(), (std::vector<int>{201, 202, 203}));

    // The first boost again: dropped, its slot freed.
    touchBoost(0);
    EXPECT_EQ(boostOpacity(0), 255);
    EXPECT_EQ(boosts(), (std::vector<int>{0, 202, 203}));
    EXPECT_FALSE(panel->m_pSelectedSlotButton[0]->isVisible());
    EXPECT_EQ(description(), "Choose up to 3 boosts per play");
    // With 201 dropped, 200 + 1500 = 1700.
    EXPECT_EQ(total(), "1,700");

    // The next touch fills the first empty slot.
    touchBoost(0);
    // boostInSlot gives the boost index in a slot, so 0 here means 201 is back in slot 0.
    EXPECT_EQ(panel->boostInSlot(0), 0);
    EXPECT_EQ(boosts(), (std::vector<int>{201, 202, 203}));

    // A chosen slot touched drops its boost.
    tap(panel->m_pSelectedSlotButton[1]);
    frame();
    EXPECT_EQ(boosts(), (std::vector<int>{201, 0, 203}));
    EXPECT_EQ(boostOpacity(1), 255);
    EXPECT_EQ(description(), "Choose up to 3 boosts per play");
    // 202 dropped leaves 100 + 1500 = 1600.
    EXPECT_EQ(total(), "1,600");
    int equipmentSounds = 0;
    for (const std::string& call : sound.takeCalls()) {
        equipmentSounds += call.find("SoundEff_UIEquipmentButton") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(equipmentSounds, 6);
}

TEST_F(BoostShopNodeTest, AFourthBoostIsRefused) {
    // At level 20, boost 204 is unlocked and enabled, so the refusal comes from all three slots
    // already being full.
    useAccount(account(5000, R"("201", "202", "203")", 20));
    logInWithCatalogue();
    showPanel();
    ASSERT_TRUE(panel->m_pBoostSlotButton[3]->isEnabled());
    touchBoost(3);
    EXPECT_EQ(boosts(), (std::vector<int>{201, 202, 203}));
    EXPECT_EQ(total(), "1,800");
    EXPECT_EQ(boostOpacity(3), 255);
}

TEST_F(BoostShopNodeTest, BoostsAboveThePlayersLevelAreLockedAndTakeNoTouch) {
    useAccount(account(5000));
    logInWithCatalogue();
    showPanel();
    for (int boost = 0; boost < TWLBoostShopNode::kBoostCount; ++boost) {
        SCOPED_TRACE(boost);
        // Level 3 reaches indices 0 to 2 only.
        const bool locked = boost >= 3;  // boost 204 wants level 4
        EXPECT_EQ(panel->m_pBoostSlotButton[boost]->isEnabled(), !locked);
        ASSERT_EQ(panel->getLockOfBoost(boost) != nullptr, locked);
        if (locked) {
            auto* lock = dynamic_cast<TWLBoostShopLockNode*>(panel->getLockOfBoost(boost));
            ASSERT_NE(lock, nullptr);
            // Each lock shows the required level of the equipment record with seq 201 + index.
            const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(201 + boost);
            EXPECT_EQ(std::string(lock->m_pMaskDescriptonLabelTTF->getString()),
                      "Lv." + std::to_string(record->requiredLevel));
            EXPECT_EQ(lock->getContentSize().width, 42);
            EXPECT_EQ(panel->m_pBoostSlotPriceLabelTTF[boost]->getOpacity(), 100);
        }
    }
    // Index 4 (seq 205) is locked, so its touch changes no slot and no total.
    touchBoost(4);
    EXPECT_EQ(boosts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(total(), "0");
}

TEST_F(BoostShopNodeTest, AnotherPanelShowsTheSameChoicesInTheSameSlots) {
    // The seq 203 is index 2 and sits in slot 1. The seq 999 matches none of the shown boosts, so
    // boostInSlot(2) reports -1 while the seq itself is kept.
    useAccount(account(5000, R"("0", "203", "999")"));
    logInWithCatalogue();
    showPanel();
    EXPECT_EQ(panel->boostInSlot(0), -1);
    EXPECT_EQ(panel->boostInSlot(1), 2);
    EXPECT_EQ(panel->boostInSlot(2), -1) << "a boost the panel does not show stays out";
    // Slot 0 was the empty one, so boost 0 goes there and seq 999 in slot 2 is left untouched.
    touchBoost(0);
    EXPECT_EQ(boosts(), (std::vector<int>{201, 203, 999}));
    showPanel();
    EXPECT_EQ(panel->boostInSlot(0), 0);
    EXPECT_EQ(panel->boostInSlot(1), 2);
    EXPECT_TRUE(panel->m_pSelectedSlotButton[0]->isVisible());
    // The new panel counts only boosts it shows: 100 + 1500 = 1600, with 999 adding nothing.
    EXPECT_EQ(total(), "1,600");
}

}  // namespace

namespace {

// A lobby that only records the content it was asked to show.
class RecordingLobby : public VRKLibrary::BlankET, public VRKLibrary::TWLLobbyContentSwitch {
public:
    // Only the requested mode is recorded; nothing is shown.
    void setContentMode(int mode) override { modes.push_back(mode); }
    std::vector<int> modes;
};

// The panel over a lobby that writes down every content switch asked of it.
class BoostShopCloseTest : public BoostShopNodeTest {
protected:
    // The lobby factory is swapped, so screen<RecordingLobby>(ScreenId::kLobby) finds the
    // recording one while every other factory stays as the fixture gives it.
    TWLEventTargetManager::TargetFactories targetFactories() const override {
        TWLEventTargetManager::TargetFactories factories = BoostShopNodeTest::targetFactories();
        factories[ScreenId::kLobby] = []() -> VRKEventTarget* { return new RecordingLobby(); };
        return factories;
    }
};

TEST_F(BoostShopCloseTest, CloseReturnsTheLobbyToTheRankingBoard) {
    useAccount(account(5000));
    logInWithCatalogue();
    showPanel();
    auto* recording = screen<RecordingLobby>(ScreenId::kLobby);
    ASSERT_NE(recording, nullptr);
    // Modes recorded before the tap are cleared, so only the switch asked for by the close button
    // is checked.
    recording->modes.clear();
    tap(panel->m_pBoostShopCloseButton);
    frame();
    EXPECT_EQ(recording->modes, (std::vector<int>{TWLLobbyContentSwitch::kRankingMode}));
    const std::vector<std::string> calls = sound.takeCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find("SoundEff_UIButton") != std::string::npos;
    }));
}

}  // namespace
