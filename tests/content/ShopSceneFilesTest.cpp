/*
 * Lists, for each shop scene file, the member variables with their node kinds, the button
 * selectors and the timeline names that the shop screens expect, and checks each file against them
 * through the SceneFileTest fixture. shopFiles builds the whole table fresh on every call. It uses
 * joined and numbered from SceneFileBinding.h so that runs of slot members don't have to be
 * written out one by one. The single test walks the table in order and calls expectBindings once
 * per entry, so covering another shop file needs only a new entry here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/content/SceneFileBinding.h"

using contenttest::joined;
using contenttest::Kind;
using contenttest::numbered;
using contenttest::numberedNames;
using contenttest::SceneFile;

namespace {

using K = Kind;

// The boost confirmation, the life shop, the character and pet shop with its
// cards and detail, and the random draw's screens.
std::vector<SceneFile> shopFiles() {
    // Each entry gives, in order, the file name, its member bindings as name and kind pairs, its
    // selector names, a fourth list that is empty in every entry here, and its timeline names. In
    // k_boost.gebi the ten selectors are one close button, three upgrade slots and six boost
    // slots, the same 1 to 3 and 1 to 6 ranges as the numbered members. Files such as
    // k_boost_focus.gebi carry only a timeline, so their member and selector lists stay empty. The
    // two randomFX files pair one sprite with Start and stop, whose names differ in case as they
    // stand.
    return {
        // The other edition's boost shop: slot panel, info panel, focus and shine.
        {"k_boost.gebi",
         joined({{{"m_pBoostShopCloseButton", K::MenuItem}},
                 numbered("m_pUpgradeSlot", 1, 3, K::MenuItem, "Button"),
                 numbered("m_pUpgradeSlot", 1, 3, K::Sprite, "Sprite"),
                 numbered("m_pUserUpgradeDesc", 1, 3, K::BitmapLabel, "LabelBMFont"),
                 numbered("m_pBoostSlot", 1, 6, K::MenuItem, "Button"),
                 numbered("m_pBoostSlot", 1, 6, K::Sprite, "Sprite"),
                 numbered("m_pUserBoostAmount", 1, 6, K::BitmapLabel, "LabelBMFont")}),
         {"actionCloseButtonDidClick:", "actionUpgradeSlot1ButtonDidClick:", "actionUpgradeSlot2ButtonDidClick:",
          "actionUpgradeSlot3ButtonDidClick:", "actionBoostSlot1ButtonDidClick:", "actionBoostSlot2ButtonDidClick:",
          "actionBoostSlot3ButtonDidClick:", "actionBoostSlot4ButtonDidClick:", "actionBoostSlot5ButtonDidClick:",
          "actionBoostSlot6ButtonDidClick:"},
         {},
         {}},
        {"k_boost_info.gebi",
         {{"m_pPurchaseButton", K::MenuItem},
          {"m_pGameStartButton", K::MenuItem},
          {"m_pSelectedItemBGSprite", K::Sprite},
          {"m_pSelectedItemSprite", K::Sprite},
          {"m_pFocusSprite", K::Sprite},
          {"m_pSelectedItemNameLabelTTF", K::TextLabel},
          {"m_pSelectedItemDescriptionLabelTTF", K::TextLabel},
          {"m_pPriceGuideNode", K::Node},
          {"m_pPriceGemIconSprite", K::Sprite},
          {"m_pPriceCoinIconSprite", K::Sprite},
          {"m_pPriceLabelTTF", K::TextLabel},
          {"m_pUpgradeItemDescLabelBMFont", K::BitmapLabel},
          {"m_pBoostItemDescLabelBMFont", K::BitmapLabel}},
         {"actionPurchaseButtonDidClick:", "actionGameStartButtonDidClick:"},
         {},
         {}},
        {"k_boost_focus.gebi", {}, {}, {}, {"Default Timeline"}},
        {"k_boost_info_shine.gebi", {}, {}, {}, {"Default Timeline"}},
        {"c_popup_confirm.gebi",
         {{"m_pBGNode", K::Node},
          {"m_pCloseButton", K::MenuItem},
          {"m_pPlayButton", K::MenuItem},
          {"m_pGetCoinButton", K::MenuItem}},
         {"actionCloseButtonDidClick:", "actionPlayButtonDidClick:", "actionGetCoinButtonDidClick:"},
         {},
         {}},
        {"c_main_shop_life.gebi",
         joined({{{"m_pBackgroundGEB", K::Node},
                  {"m_pBGTileSprite", K::Sprite},
                  {"m_pTitleSprite", K::Sprite},
                  {"m_pShopCloseButton", K::MenuItem},
                  {"m_pTableViewGuideLayerColor", K::ColourLayer},
                  {"m_pAdButton", K::MenuItem},
                  {"m_pAdButtonLabelTTF", K::TextLabel},
                  {"m_pAskFriendsButton", K::MenuItem},
                  {"m_pAskFriendsDescriptionSprite", K::Sprite}},
                 numbered("m_pSlot", 1, 4, K::MenuItem, "Button"),
                 numbered("m_pSlot", 1, 4, K::Sprite, "DescriptionSprite"),
                 numbered("m_pSlot", 1, 4, K::TextLabel, "PriceLabelTTF"),
                 numbered("m_pSlot", 1, 4, K::Node, "PriceNode"),
                 numbered("m_pSlot", 1, 4, K::Sprite, "PriceIconSprite")}),
         [] {
             // The life shop's selectors mix a numbered run with fixed names, and one brace list
             // can't express both. An immediately called lambda therefore builds the set, and its
             // result becomes this entry's selector field. numberedNames supplies the run for
             // slots 1 to 4, using the actionSlot prefix and the ButtonDidClick: suffix.
             std::set<std::string> selectors = numberedNames("actionSlot", 1, 4, "ButtonDidClick:");
             // A std::set keeps each name once, so a fixed name that repeated one already present
             // would not be counted twice. None of these six begins with actionSlot, so the entry
             // ends with the four numbered names plus these six.
             selectors.insert({"actionCloseButtonDidClick:", "actionAdButtonDidClick:", "actionAddGemButtonDidClick:",
                               "actionAddCoinButtonDidClick:", "actionAddLifeButtonDidClick:",
                               "actionAskFriendsButtonDidClick:"});
             return selectors;
         }(),
         {},
         {}},
        {"c_main_shop.gebi",
         {{"m_pBGTileSprite", K::Sprite},
          {"m_pTitleSprite", K::Sprite},
          {"m_pShopCloseButton", K::MenuItem},
          {"m_pTableViewGuideLayerColor", K::ColourLayer}},
         {"actionCloseButtonDidClick:", "actionAddGemButtonDidClick:", "actionAddCoinButtonDidClick:",
          "actionAddLifeButtonDidClick:"},
         {},
         {}},
        {"c_main_shop_cell.gebi",
         {{"m_pCharacterGuideNode", K::Node},        {"m_pCharacterGuideLayerColor", K::ColourLayer},
          {"m_pEquipPetGuideNode", K::Node},         {"m_pEquipPetGuideLayerColor", K::ColourLayer},
          {"m_pBuyPetGuideNode", K::Node},           {"m_pBuyPetGuideLayerColor", K::ColourLayer},
          {"m_pNormalBottleSprite", K::Sprite},      {"m_pSpecialBottleSprite", K::Sprite},
          {"m_pNameLabelTTF", K::TextLabel},         {"m_pDescriptionLabelTTF", K::TextLabel},
          {"m_pSeparatorSprite", K::Sprite},         {"m_pBuyButton", K::MenuItem},
          {"m_pEquipButton", K::MenuItem},           {"m_pFacebookLikeButton", K::MenuItem},
          {"m_pDetailInfoButton", K::MenuItem},      {"m_pBuyLabelSprite", K::Sprite},
          {"m_pEquipLabelSprite", K::Sprite},        {"m_pPriceGuideNode", K::Node},
          {"m_pPriceCoinIconSprite", K::Sprite},     {"m_pPriceGemIconSprite", K::Sprite},
          {"m_pPriceFacebookIconSprite", K::Sprite}, {"m_pPriceLabelTTF", K::TextLabel},
          {"m_pEquipedGuideNode", K::Node},          {"m_pMaskSprite", K::Sprite},
          {"m_pMaskDescriptonLabelTTF", K::TextLabel}, {"m_pCharacterTag", K::Sprite},
          {"m_pPetTag", K::Sprite}},
         {"actionBuyButtonDidClick:", "actionEquipButtonDidClick:", "actionFacebookButtonDidClick:",
          "actionDetailInfoButtonDidClick:"},
         {},
         {}},
        {"c_popup_shop_detail.gebi",
         {{"m_pBGNode", K::Node},
          {"m_pCharacterGuideNode", K::Node},
          {"m_pCharacterGuideLayerColor", K::ColourLayer},
          {"m_pEquipPetGuideNode", K::Node},
          {"m_pEquipPetGuideLayerColor", K::ColourLayer},
          {"m_pBuyPetGuideNode", K::Node},
          {"m_pBuyPetGuideLayerColor", K::ColourLayer},
          {"m_pNormalBottleSprite", K::Sprite},
          {"m_pSpecialBottleSprite", K::Sprite},
          {"m_pScrollViewGuideNode", K::ColourLayer},
          {"m_pScrollNode", K::Node},
          {"m_pNameLabelTTF", K::TextLabel},
          {"m_pDescriptionLabelTTF", K::TextLabel},
          {"m_pOKButton", K::MenuItem},
          {"m_pBoundLeftTopSprite", K::Sprite},
          {"m_pBoundLeftBottomSprite", K::Sprite},
          {"m_pBoundRightTopSprite", K::Sprite},
          {"m_pBoundRightBottomSprite", K::Sprite}},
         {"actionOKButtonDidClick:", "actionCloseButtonDidClick:"},
         {},
         {}},
        {"c_popup_random_buy.gebi",
         {{"m_pTableViewGuideNode", K::ColourLayer},
          {"m_pBuyButton", K::MenuItem},
          {"m_pCloseButton", K::MenuItem},
          {"m_pPriceGuideNode", K::Node},
          {"m_pPriceCoinIconSprite", K::Sprite},
          {"m_pPriceGemIconSprite", K::Sprite},
          {"m_pPriceLabelTTF", K::TextLabel},
          {"m_pCharmImageSprite", K::Sprite},
          {"m_pWendlerImageSprite", K::Sprite},
          {"m_pTitleLabelTTF", K::TextLabel},
          {"m_pDescriptionLabelTTF", K::TextLabel}},
         {"actionCloseButtonDidClick:", "actionBuyButtonDidClick:"},
         {},
         {}},
        {"c_shop_charm_randomFX.gebi", {{"m_pTabLabel", K::Sprite}}, {}, {}, {"Start", "stop"}},
        {"c_shop_wendler_randomFX.gebi", {{"m_pTabLabel", K::Sprite}}, {}, {}, {"Start", "stop"}},
        {"c_popup_random_money.gebi",
         {{"m_pBGNode", K::Node},
          {"m_pTitleLabelTTF", K::TextLabel},
          {"m_pDescriptionLabelTTF", K::TextLabel},
          {"m_pOKButton", K::MenuItem},
          {"m_pRewardImageSprite", K::Sprite}},
         {"actionOKButtonDidClick:"},
         {},
         {}},
    };
}

using ShopSceneFilesTest = contenttest::SceneFileTest;

// Uses a plain loop rather than a parameterised test, so every shop file is checked inside this
// one test case.
TEST_F(ShopSceneFilesTest, ShopFilesOfferWhatTheShopScreensBind) {
    // shopFiles() returns by value, so the range-for binds a temporary vector whose lifetime the
    // loop extends until the last entry has been checked.
    for (const SceneFile& scene : shopFiles()) {
        expectBindings(scene);
    }
}

}  // namespace
