/*
 * Checks the lobby, result, popup, tutorial and developer scene files against what their screens
 * bind, then checks two curtain moves on the result screens. lobbyFiles, resultFiles and
 * otherFiles return SceneFile lists, which the first three tests pass to expectBindings one file
 * at a time. The last two tests load a file with loadAnimated and keep its animation manager. They
 * then add the root to the fixture's scene and call step before reading a curtain node's position.
 * Every loop pass removes the root, releases the manager and clears the pools, so each file or
 * timeline starts from a fresh load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/content/SceneFileBinding.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GESprite.h"

using namespace engine;
using namespace contenttest;

namespace {

using K = Kind;

// The lobby, its panels and the previews, with the classes their nodes cast
// to and the selectors their buttons call.
std::vector<SceneFile> lobbyFiles() {
    // Fields run in the order file, members, menu selectors, control selectors, timelines. The
    // lobby panels list only menu selectors, and the comparison is exact, so any control selector
    // in these files fails the test. The shop entries use two-digit padding, so c_shop_pet expects
    // m_pPet01 through m_pPet12 and c_shop_character expects m_pChar01 through m_pChar07.
    return {
        {"c_main_Lobby.gebi",
         {{"m_pGESpriteMainBg", K::Sprite},
          {"m_pLeftContentBackground", K::Node},
          {"m_pGuideStatBar", K::Node},
          {"m_pGuideCharacterNode", K::Node}},
         {},
         {},
         {}},
        {"c_main_stat.gebi",
         joined({{{"m_pRootGuideLayer", K::Node},
                  {"m_guideLvProgressBar", K::Node},
                  {"m_pGELabelLevel", K::BitmapLabel},
                  {"m_pGELabelLevelPercent", K::BitmapLabel},
                  {"m_pGELabelRemainTime", K::TextLabel},
                  {"m_pGELabelGem", K::BitmapLabel},
                  {"m_pGELabelSilver", K::BitmapLabel},
                  {"m_pMenuitemCoin", K::MenuItem},
                  {"m_pMenuitemGem", K::MenuItem},
                  {"m_pMenuitemLife", K::MenuItem},
                  {"m_pSpriteStar", K::Sprite},
                  {"m_pSpriteOfflineStatBanner", K::Sprite},
                  {"m_pSpriteOfflineLifeBanner", K::Sprite}},
                 numbered("m_pGESpriteLife_", 0, 4, K::Sprite)}),
         {"actionAddGem", "actionAddSilver", "actionAddLife"},
         {},
         {}},
        {"c_main_character.gebi",
         {{"m_pGuidePet", K::Node},
          {"m_pGuideChar", K::Node},
          {"m_pMenuitemCharm", K::MenuItem},
          {"m_pMenuitemWendler", K::MenuItem},
          {"m_pMenuitemPlay", K::MenuItem}},
         {"actionPlay", "actionWendler", "actionCharm"},
         {},
         {}},
        {"c_shop_character.gebi", numbered("m_pChar", 1, 7, K::Node, "", 2), {}, {}, {}},
        {"c_shop_pet.gebi", numbered("m_pPet", 1, 12, K::Node, "", 2), {}, {}, {}},
        {"c_main_rank.gebi",
         {{"m_pGELabelDay", K::BitmapLabel},
          {"m_pGELabelHour", K::BitmapLabel},
          {"m_pGELabelMinute", K::BitmapLabel},
          {"m_pGELabelSec", K::BitmapLabel},
          {"m_pGELabelNumOfMail", K::BitmapLabel},
          {"m_pSpWeeklyTournament", K::Sprite},
          {"m_pSpBanner", K::Sprite},
          {"m_pGuideTime", K::Node},
          {"m_pGuideBoard", K::ColourLayer},
          {"m_pMenuitemMailTag", K::MenuItem},
          {"m_pSpriteNetworkOn", K::Sprite},
          {"m_pSpriteNetworkOff", K::Sprite},
          {"m_pSpriteNetworkIng", K::Sprite},
          {"m_pMenuitemSetting", K::MenuItem},
          {"m_pMenuitemNetwork", K::MenuItem},
          {"m_pMenuitemInvite", K::MenuItem},
          {"m_pMenuitemMailBox", K::MenuItem}},
         {"actionSetting", "actionRefreshNetwork", "actionChallange", "actionMailBox"},
         {},
         {}},
        {"c_main_rank_connect.gebi",
         {{"m_pGELabelScore", K::BitmapLabel}, {"m_pGuidePrevLoginStat", K::Node}},
         {"actionLogin"},
         {},
         {}},
        {"c_main_rank_update.gebi",
         {{"m_pGELabelScore", K::BitmapLabel}, {"m_pGuidePrevLoginStat", K::Node}},
         {"actionUpdate"},
         {},
         {}},
        {"c_main_rank_offline.gebi",
         {{"m_pLabelScore", K::BitmapLabel},
          {"m_pMenuitemLogin", K::MenuItem},
          {"m_pSpriteNetworkOn", K::Sprite},
          {"m_pSpriteNetworkOff", K::Sprite},
          {"m_pSpriteNetworkIng", K::Sprite}},
         {"actionLogin", "actionSetting", "actionRefreshNetwork"},
         {},
         {}},
        {"c_main_rank_cell.gebi",
         {{"m_pLayerCellBackground", K::ColourLayer},
          {"m_pGuidePhoto", K::Node},
          {"m_pLabelName", K::TextLabel},
          {"m_pSpriteBadgeGold", K::Sprite},
          {"m_pSpriteBadgeSilver", K::Sprite},
          {"m_pSpriteBadgeBronze", K::Sprite},
          {"m_pLabelRank", K::BitmapLabel},
          {"m_pLabelLevel", K::BitmapLabel},
          {"m_pLabelScore", K::BitmapLabel},
          {"m_pMenuItemSend", K::MenuItem},
          {"m_pMenuItemSent", K::MenuItem},
          {"m_pNodeWait", K::Node},
          {"m_pLabelWaitTime", K::TextLabel},
          {"m_pNodeNormalCell", K::Node},
          {"m_pNodeInviteCell", K::Node},
          {"m_pNodeFacebookLoginCell", K::Node},
          {"m_pMenuItemInvite", K::MenuItem},
          {"m_pMenuItemFacebookLogin", K::MenuItem},
          {"m_pMenuItemFacebookLoginMark", K::MenuItem},
          {"m_pLabelInviteReward", K::TextLabel},
          {"m_pMenuInvite", K::Menu}},
         {"actionSend", "actionSent", "actionInvite", "actionFacebookLogin"},
         {},
         {}},
        {"c_main_rank_detail.gebi",
         {{"m_pLabelLevel", K::BitmapLabel},
          {"m_pLabelHighScore", K::BitmapLabel},
          {"m_pLabelName", K::TextLabel},
          {"m_pGuideProfile", K::Node},
          {"m_pGuidePet", K::Node},
          {"m_pGuideCharacter", K::Node}},
         {"actionExit"},
         {},
         {}},
        {"c_main_booster.gebi",
         joined({{{"m_pBoostShopCloseButton", K::MenuItem},
                  {"m_pSelectedBoostTotalCostLabelTTF", K::TextLabel},
                  {"m_pSelectedBoostDescriptionLabelTTF", K::TextLabel}},
                 numbered("m_pSelectedSlot", 1, 3, K::MenuItem, "Button"),
                 numbered("m_pBoostSlot", 1, 8, K::MenuItem, "Button"),
                 numbered("m_pBoostSlot", 1, 8, K::TextLabel, "PriceLabelTTF")}),
         [] {
             // The booster's selector set is built by a lambda called in place: three
             // selected-slot names, eight boost-slot names and the close action give twelve
             // distinct names. Its members join names that differ only by suffix, such as
             // m_pBoostSlot1Button and m_pBoostSlot1PriceLabelTTF, so joined drops none of them
             // and 22 members are expected.
             std::set<std::string> selectors = numberedNames("actionSelectedSlot", 1, 3, "ButtonDidClick:");
             const std::set<std::string> boosts = numberedNames("actionBoostSlot", 1, 8, "ButtonDidClick:");
             // Merging into one set keeps the expected names unique before the exact comparison
             // with the recorder's set.
             selectors.insert(boosts.begin(), boosts.end());
             selectors.insert("actionCloseButtonDidClick:");
             return selectors;
         }(),
         {},
         {}},
        {"s_main_boost_lock.gebi", {{"m_pMaskDescriptonLabelTTF", K::TextLabel}}, {}, {}, {}},
        {"c_main_mailbox.gebi",
         {{"m_pGuideMailBoxTable", K::Node},
          {"m_pMailBoxBackground", K::ColourLayer},
          {"m_pLabelNumOfMail", K::BitmapLabel}},
         {"actionExit"},
         {},
         {}},
        {"c_main_mailbox_norequest.gebi", {}, {"actionAskAllFriends"}, {}, {}},
        {"c_main_mailbox_cell.gebi",
         {{"m_pGuideProfile", K::Node},
          {"m_pLabelName", K::TextLabel},
          {"m_pLabelDescText", K::TextLabel},
          {"m_pLabelButtonText", K::TextLabel},
          {"m_pLabelInviteReward", K::TextLabel},
          {"m_pSpAcceptIcon", K::Sprite},
          {"m_pSpSendIcon", K::Sprite},
          {"m_pSpGiftIcon", K::Sprite},
          {"m_pCellButton", K::MenuItem}},
         {"actionAcceptNSend"},
         {},
         {}},
        {"c_main_weekly_results.gebi",
         {{"m_pGuideTableView", K::Node},
          {"m_pGuidePhoto", K::Node},
          {"m_pGuideShare", K::Node},
          {"m_pLabelName", K::TextLabel},
          {"m_pLabelScore", K::BitmapLabel},
          {"m_pLabelRank", K::BitmapLabel},
          {"m_pSpriteBadgeGold", K::Sprite},
          {"m_pSpriteBadgeSilver", K::Sprite},
          {"m_pSpriteBadgeBronze", K::Sprite}},
         {"actionExit", "actionShare"},
         {},
         {}},
        {"c_main_setting.gebi",
         {{"m_pScrollViewGuideLayerColor", K::ColourLayer}, {"m_pBoostCloseButton", K::MenuItem}},
         {"actionCloseButtonDidClick:"},
         {},
         {}},
        {"c_main_setting_cell.gebi",
         {{"m_pBoostHelpButton", K::MenuItem},
          {"m_pBoostCreditsButton", K::MenuItem},
          {"m_pBGMSwitchGuideNode", K::Node},
          {"m_pSoundEffectSwitchGuideNode", K::Node},
          {"m_pNotificationSwitchGuideNode", K::Node},
          {"m_pTutorialSwitchGuideNode", K::Node},
          {"m_pNotificationLabelTTF", K::TextLabel}},
         {"actionHelpButtonDidClick:", "actionCreditsButtonDidClick:"},
         {},
         {}},
        {"c_main_help.gebi",
         {{"m_pBGNode", K::Node},
          {"m_pBoundBGLayerColor", K::ColourLayer},
          {"m_pTitleLabelTTF", K::TextLabel},
          {"m_pCloseButton", K::MenuItem},
          {"m_pScrollViewGuideLayerColor", K::ColourLayer}},
         {"actionCloseButtonDidClick:"},
         {},
         {}},
        {"c_main_help_text.gebi", {}, {}, {}, {}},
        {"c_main_credits_text.gebi", {}, {}, {}, {}},
    };
}

// The result screens after the first page and the restore screens.
std::vector<SceneFile> resultFiles() {
    // The friendpassed, medal and levelup pages offer the same two buttons, so they share one
    // expected set.
    const std::set<std::string> shareOrLeave = {"actionNoThanksButtonClick:", "actionShareButtonClick:"};
    // c_result_screen_change.gebi is also in the run's scene list. Listing its two timelines here
    // means both must exist and each must last more than 0 and at most 3 seconds.
    return {
        {"c_result_friendpassed.gebi",
         {{"m_pGELabelWinnerName", K::TextLabel},
          {"m_pGELabelWinnerScore", K::BitmapLabel},
          {"m_pGELayerWinnerImageGuide", K::ColourLayer},
          {"m_pGESpriteWinnerBackEffectGuide", K::Sprite},
          {"m_pGELabelLoserName", K::TextLabel},
          {"m_pGELabelLoserScore", K::BitmapLabel},
          {"m_pGELayerLoserImageGuide", K::ColourLayer},
          {"m_pMenuItemShare", K::MenuItem}},
         shareOrLeave,
         {},
         {"result_friendpassed"}},
        {"s_friendpassed_up_back.gebi", {}, {}, {}, {"friendpassed_up_back"}},
        {"c_result_medal.gebi",
         joined({numbered("m_pGESpriteMedal", 1, 3, K::Sprite), {{"m_pMenuItemShare", K::MenuItem}}}),
         shareOrLeave,
         {},
         {}},
        {"c_result_levelup.gebi",
         {{"m_GELabelLevel", K::BitmapLabel},
          {"m_GELabelScoreBonus", K::BitmapLabel},
          {"m_pMenuItemShare", K::MenuItem}},
         shareOrLeave,
         {},
         {}},
        {"c_result_levelup_reward.gebi",
         {{"m_pGELabelRewardGem", K::TextLabel}, {"m_pGELabelRewardCoin", K::TextLabel}},
         {"actionOkButtonClick:"},
         {},
         {}},
        {"c_result_unlock.gebi",
         {{"m_pGELayerUnlockedImageGuide", K::ColourLayer},
          {"m_pGELabelUnlockedName", K::TextLabel},
          {"m_pGELabelPetName", K::TextLabel},
          {"m_pGELabelPetDescription", K::TextLabel}},
         {"actionOkButtonClick:"},
         {},
         {}},
        {"c_result_tip.gebi",
         joined({numbered("m_pGENodeTipContents_", 0, 7, K::Node, "", 2), {{"m_pGELayerSizeGuide", K::ColourLayer}}}),
         {"actionOkButtonClick:"},
         {},
         {}},
        {"c_result_confetti.gebi", {}, {}, {}, {"result_confetti"}},
        {"c_result_screen_change.gebi", {}, {}, {}, {"result_screen_change", "result_screen_change2"}},
        {"c_result_restore.gebi",
         {{"m_pGebNewRecordAniGuide", K::Node},
          {"m_pGELabelScore", K::BitmapLabel},
          {"m_pGELabelCoin", K::BitmapLabel},
          {"m_pGELabelExp", K::BitmapLabel}},
         {"actionOkButtonClick:"},
         {},
         {}},
        {"c_popup_restore_result_confirm.gebi", {}, {"actionOkButtonDidClick:"}, {}, {}},
    };
}

// Both confirms of a login conflict bind the same names.
std::map<std::string, Kind> loginConflictConfirmMembers() {
    // Both confirm files must bind these nine names with these classes, so changing this map
    // changes the expectation for both entries in otherFiles.
    return {{"m_pBGNode", K::Node},
            {"m_pRemainUserNameLabelTTF", K::TextLabel},
            {"m_pRemainUserDescriptionLabelTTF", K::TextLabel},
            {"m_pRemainGuidePhoto", K::Node},
            {"m_pDeletedUserNameLabelTTF", K::TextLabel},
            {"m_pDeletedUserDescriptionLabelTTF", K::TextLabel},
            {"m_pDeletedGuidePhoto", K::Node},
            {"m_pCancelButton", K::MenuItem},
            {"m_pOKButton", K::MenuItem}};
}

// Popups, the tutorial and the developer screens.
std::vector<SceneFile> otherFiles() {
    // Mixes popups whose buttons call menu selectors with messenger and developer files whose
    // buttons call control selectors. For example, messengerLogin.gebi must offer actionLogin as a
    // control selector and no menu selector at all. Names are compared exactly as written, with or
    // without a trailing colon, so t_geb_loading_app_ui.gebi expects actionOnlinePlayButtonClick
    // with no colon. t_effect.gebi must hold three timelines, each ending within 3 seconds.
    return {
        {"c_popup_notice_2weeks.gebi",
         {{"m_pDescriptionLabelTTF", K::TextLabel}},
         {"actionOkButtonDidClick:", "actionLaterButtonDidClick:"},
         {},
         {}},
        {"c_popup_notice.gebi",
         {{"m_pBGNode", K::Node},
          {"m_pTitleLabelTTF", K::TextLabel},
          {"m_pDescriptionLabelTTF", K::TextLabel},
          {"m_pScrollViewGuideLayerColor", K::ColourLayer},
          {"m_pCloseButton", K::MenuItem},
          {"m_pOKButton", K::MenuItem},
          {"m_pBoundBottomSprite", K::Sprite},
          {"m_pBoundTopSprite", K::Sprite},
          {"m_pScrollViewContainer", K::Node}},
         {"actionCloseButtonDidClick:", "actionOKButtonDidClick:"},
         {},
         {}},
        {"c_popup_purchase_error.gebi",
         {{"m_pBGNode", K::Node}, {"m_pContactButton", K::MenuItem}, {"m_pLaterButton", K::MenuItem}},
         {"actionContactButtonDidClick:", "actionLaterButtonDidClick:"},
         {},
         {}},
        {"c_popup_purchase_error_reported.gebi",
         {{"m_pBGNode", K::Node}, {"m_pOKButton", K::MenuItem}},
         {"actionOKButtonDidClick:"},
         {},
         {}},
        {"c_main_shop_gem.gebi",
         joined({{{"m_pBackgroundGEB", K::Node},
                  {"m_pTitleSprite", K::Sprite},
                  {"m_pShopCloseButton", K::MenuItem},
                  {"m_pTableViewGuideLayerColor", K::ColourLayer},
                  {"m_pAdButton", K::MenuItem},
                  {"m_pAdButtonLabelTTF", K::TextLabel}},
                 numbered("m_pSlot", 1, 4, K::MenuItem, "Button"),
                 numbered("m_pSlot", 1, 4, K::Sprite, "DescriptionSprite"),
                 numbered("m_pSlot", 1, 4, K::TextLabel, "PriceLabelTTF")}),
         {"actionCloseButtonDidClick:", "actionSlot1ButtonDidClick:", "actionSlot2ButtonDidClick:",
          "actionSlot3ButtonDidClick:", "actionSlot4ButtonDidClick:", "actionAdButtonDidClick:",
          "actionAddGemButtonDidClick:", "actionAddCoinButtonDidClick:", "actionAddLifeButtonDidClick:"},
         {},
         {}},
        {"messengerLogin.gebi", {}, {}, {"actionLogin"}, {}},
        {"messengerMain.gebi",
         {{"m_pGuideUserInfo", K::Node}, {"m_pGuideFriendsInfo", K::Node}},
         {},
         {"actionLogout", "actionUnregister"},
         {}},
        {"messengerMyUserInfo.gebi",
         {{"m_pGuideProfile", K::Node},
          {"m_pBackground", K::ColourLayer},
          {"m_pGuideUserName", K::TextLabel},
          {"m_pGuideUserID", K::TextLabel},
          {"m_pGuideHashID", K::TextLabel}},
         {"actionGetUserInfo"},
         {},
         {}},
        {"MessengerFriendsInfo.gebi",
         {{"m_pGuideFriendsTable", K::Node}, {"m_pBackground", K::ColourLayer}},
         {"actionRefreshFriends", "actionAppFriends", "actionAllFriends"},
         {},
         {}},
        {"FriendCell.gebi",
         {{"m_pGuideProfile", K::Node}, {"m_pBackground", K::ColourLayer}, {"m_pLabelUserName", K::TextLabel}},
         {},
         {"actionSendMessage"},
         {}},
        {"c_popup_login_conflict.gebi",
         {{"m_pBGNode", K::Node},
          {"m_pUserNameLabelTTF", K::TextLabel},
          {"m_pUserDescriptionLabelTTF", K::TextLabel},
          {"m_pGuidePhoto", K::Node},
          {"m_pCloseButton", K::MenuItem},
          {"m_pLoadFacebookAccountButton", K::MenuItem},
          {"m_pSyncDeviceDataButton", K::MenuItem}},
         {"actionCloseButtonDidClick:", "actionLoadFacebookAccountButtonDidClick:",
          "actionSyncDeviceDataButtonDidClick:"},
         {},
         {}},
        {"c_popup_login_conflict_confirm.gebi", loginConflictConfirmMembers(),
         {"actionCancelButtonDidClick:", "actionOKButtonDidClick:"},
         {},
         {}},
        {"c_popup_login_conflict_confirm_2.gebi", loginConflictConfirmMembers(),
         {"actionCancelButtonDidClick:", "actionOKButtonDidClick:"},
         {},
         {}},
        {"c_popup_offline_mode_confirm.gebi",
         {{"m_pBGNode", K::Node}},
         {"actionClose", "actionLogin", "actionNoThanksButtonClick:"},
         {},
         {}},
        {"c_tutorial_play.gebi",
         {{"m_pGESpriteNeverShowCheck", K::Sprite},
          {"m_pGENodeItemJelly", K::Node},
          {"m_pGELabelItemName", K::TextLabel},
          {"m_pGELabelItemDescription", K::TextLabel},
          {"m_pGESpriteItemIconGuide", K::Sprite},
          {"m_pGENodeBasic", K::Node},
          {"m_pGELabelBasicName", K::TextLabel},
          {"m_pGELabelBasicDescription", K::TextLabel},
          {"m_pGENodeAniTouch", K::Node},
          {"m_pGENodeAniJump", K::Node},
          {"m_pGENodeAniDoubleJump", K::Node},
          {"m_pGENodeAniSlide", K::Node}},
         {"actionPlayButtonClick:", "actionNeverShowAgainClick:"},
         {},
         {}},
        {"s_tutorial_touch_info.gebi", {}, {}, {}, {"tutorial_touch_info"}},
        {"t_geb_title_ui_2.gebi",
         {{"m_pGELabelUserNickName", K::TextLabel},
          {"m_pGEControlLoginButton", K::ControlButton},
          {"m_pGELabelCurHighScore", K::TextLabel}},
         {},
         {"actionStartButtonClick:", "actionStartHeartClick:", "actionLoginButtonClick:", "actionLevelUpButtonClick:",
          "actionLevelDownButtonClick:"},
         {}},
        {"t_geb_downloadmodule_ui.gebi",
         {{"labelBraskCurrentRevision", K::TextLabel},
          {"labelBraskHeadRevision", K::TextLabel},
          {"labelSoundCurrentRevision", K::TextLabel},
          {"labelSoundHeadRevision", K::TextLabel}},
         {},
         {},
         {}},
        {"t_geb_login_ui.gebi", {{"m_pGELabelGuideId", K::TextLabel}}, {}, {"actionLoginButtonClick:"}, {}},
        {"t_geb_loading_app_ui.gebi",
         {{"m_pGELabelLoadingString", K::TextLabel},
          {"m_pGEControlOnlinePlayButton", K::ControlButton},
          {"m_pGEControlOfflinePlaynButton", K::ControlButton}},
         {},
         {"actionOnlinePlayButtonClick", "actionOfflinePlayButtonClick"},
         {}},
        {"t_geb_lobby_ui.gebi",
         {{"m_pGEControlFacebookLoginButton", K::ControlButton},
          {"m_pGEControlFacebookLogoutButton", K::ControlButton},
          {"m_pGEControlRefreshFriendsButton", K::ControlButton},
          {"m_pGELabelUserNickName", K::TextLabel},
          {"m_pGELabelUserCurHighScore", K::TextLabel},
          {"m_pGELabelUserLevel", K::TextLabel},
          {"m_pGELabelUserExp", K::TextLabel},
          {"m_pGELabelUserGold", K::TextLabel},
          {"m_pGELabelUserSilver", K::TextLabel},
          {"m_pGELabelUserHeartCount", K::TextLabel},
          {"m_pGELabelUserHeartTime", K::TextLabel},
          {"m_pGELabelUserMailCount", K::TextLabel}},
         {},
         {"actionFacebookLoginClick:", "actionFacebookLogoutClick:", "actionRefreshFriendsButtonClick:",
          "actionPlayButtonClick:"},
         {}},
        {"t_effect.gebi", {}, {}, {}, {"Fever_start", "Fever_loading", "Fever_end"}},
    };
}

using ScreenSceneFilesTest = SceneFileTest;

// The files are split into three lists so the failing test's name shows which group holds a broken
// file.
TEST_F(ScreenSceneFilesTest, LobbyFilesOfferWhatTheLobbyAndItsPanelsBind) {
    expectBindings(lobbyFiles());
}

// Result pages and the restore screens are checked the same way as the lobby, each at a width of
// 480.
TEST_F(ScreenSceneFilesTest, ResultFilesOfferWhatTheResultScreensBind) {
    expectBindings(resultFiles());
}

// Popups, the tutorial and the developer screens are checked together, with the login conflict
// confirms sharing one member map.
TEST_F(ScreenSceneFilesTest, PopupTutorialAndDeveloperFilesOfferWhatTheirScreensBind) {
    expectBindings(otherFiles());
}

// The result screens that open with "result_screen_change2" show the wipe
// only when they leave: the wipe starts hidden and both timelines end with
// the screen covered, so the next screen is never uncovered by the old one.
TEST_F(ScreenSceneFilesTest, TheResultWipeStartsHiddenAndBothTimelinesCoverTheScreen) {
    // Each timeline gets its own fresh load, so the second one does not start from where the first
    // left the curtain.
    for (const char* timeline : {"result_screen_change", "result_screen_change2"}) {
        SCOPED_TRACE(timeline);
        BindingRecorder owner;
        extension::GEBAnimationManager* manager = nullptr;
        // The manager comes back retained, so it stays usable for playSequence after the reader is
        // gone; it is released at the end of the pass.
        GENode* root = loadAnimated("c_result_screen_change.gebi", owner, 480.0f, &manager);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(manager, nullptr);
        // The wipe must be hidden right after loading, before any timeline plays.
        EXPECT_FALSE(root->isVisible());
        // The root is added to the fixture's scene before the timeline is played and the frames
        // are stepped.
        scene->addChild(root);
        manager->playSequence(timeline);
        // The step count is rounded up, so count times kFrame is never below 0.5 seconds.
        step(static_cast<int>(std::ceil(0.5f / kFrame)));
        // Guards the indexing below, since objectAtIndex(0) needs a child array; the first child
        // is taken as the curtain.
        ASSERT_NE(root->getChildren(), nullptr);
        auto* curtain = static_cast<GENode*>(root->getChildren()->objectAtIndex(0));
        // Being within half a point of the origin on both axes counts as the curtain covering the
        // screen.
        EXPECT_NEAR(curtain->getPosition().x, 0.0f, 0.5f);
        EXPECT_NEAR(curtain->getPosition().y, 0.0f, 0.5f);
        // Removing the root with cleanup, then releasing the manager and clearing the pools,
        // leaves nothing from this pass in the scene for the next timeline.
        scene->removeChild(root, true);
        manager->release();
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
}

// Every result screen after the first page comes in under a curtain that
// leaves the screen; once it has, nothing of it is left over the screen.
TEST_F(ScreenSceneFilesTest, ResultScreensUncoverThemselvesAsTheyComeIn) {
    // Runs the same check on six result files, each loaded fresh at a width of 480.
    for (const char* file : {"c_result_friendpassed.gebi", "c_result_medal.gebi", "c_result_levelup.gebi",
                             "c_result_levelup_reward.gebi", "c_result_unlock.gebi", "c_result_tip.gebi"}) {
        SCOPED_TRACE(file);
        BindingRecorder owner;
        extension::GEBAnimationManager* manager = nullptr;
        GENode* root = loadAnimated(file, owner, 480.0f, &manager);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(manager, nullptr);
        scene->addChild(root);
        // The root's last child is taken as the curtain. Nothing has been played or stepped yet,
        // so the next check sees the curtain as loaded from the file.
        auto* curtain = static_cast<GENode*>(root->getChildren()->lastObject());
        // Read in, the file covers the screen with its curtain.
        EXPECT_NEAR(curtain->getPosition().x, 0.0f, 0.5f);
        // No timeline is played by name here, so the curtain must move from its loaded state alone
        // within the rounded-up half second.
        step(static_cast<int>(std::ceil(0.5f / kFrame)));
        // At the 480-point layout, an x of -480 or less puts the curtain's origin at least one
        // full screen width left of the screen's origin.
        EXPECT_LE(curtain->getPosition().x, -480.0f);
        // As in the wipe test, the root leaves the scene and the manager and pools are released
        // before the next file.
        scene->removeChild(root, true);
        manager->release();
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
}

}  // namespace
