#pragma once

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/net/VRKNetworkReachabilityDelegate.h"
#include "game/net/VRKTimeManagerDelegate.h"
#include "game/screens/TWLMainRankLoginDelegate.h"

namespace engine {
class GELabelBMFont;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
class VRKMenuitemImage;
}  // namespace engine
namespace engine::extension {
class TWLMainRankTable;
}
namespace VRKLibrary {

class TWLSocialUser;
}

class TWLMainRankLogin;

// The lobby's ranking board ("c_main_rank.gebi", content modes 0 and 1): the
// weekly tournament's countdown, the mailbox count, the network state, the
// settings, mailbox and invite buttons, and an inner board that shows the
// login panel or the ranking table. When the weekly reset passes while it is
// shown, the clock moves on a week and a social-network player gets the
// weekly result panel.
class TWLMainRankBackground : public VRKLibrary::SceneBoundNode<engine::GENode>,
                              public VRKLibrary::VRKTimeManagerDelegate,
                              public engine::VRKNetworkReachabilityDelegate,
                              public TWLMainRankLoginDelegate,
                              public VRKLibrary::VRKHttpResponseInterface {
public:
    static constexpr const char* kLayoutFile = "c_main_rank.gebi";
    static constexpr float kBoardWidth = 275.0f;
    static constexpr float kBoardHeight = 203.0f;
    static constexpr double kWeekSeconds = 604800.0;
    static constexpr int kMailBoxMode = 2;
    static constexpr int kSettingsMode = 5;
    static constexpr int kWeeklyResultMode = 9;
    static constexpr int kMailBoxTouchPriority = -129;
    // Points between a countdown number and its unit, and between a unit and the next number.
    static constexpr float kCountdownUnitGap = 1.5f;
    static constexpr float kCountdownNumberGap = 3.0f;

    static TWLMainRankBackground* create();
    ~TWLMainRankBackground() override;

    void onEnter() override;
    void onExit() override;
    // The friend-list answers take the network wait down and may open the weekly results; always true.
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;
    void onTimeTick(float dt) override;
    void onReachabilityChanged(bool reachable) override;
    void onLoginStarted() override;
    void onLoginFinished() override;

    void showLoginPanel();
    void showRankTable();
    void reloadRankTable();
    void scrollRankTableToPlayer();
    // The user of the ranking row touched last; null without a table.
    VRKLibrary::TWLSocialUser* getSelectedFriend() const;
    void showWeeklyResult();

    void actionSetting(engine::GEObject* sender);
    void actionRefreshNetwork(engine::GEObject* sender);
    void actionChallange(engine::GEObject* sender);
    void actionMailBox(engine::GEObject* sender);

    TWLMainRankLogin* getLoginPanel() const { return m_pLoginPanel; }
    engine::extension::TWLMainRankTable* getRankTable() const { return m_pRankTable; }
    engine::GENode* getInnerPanel() const { return m_pInnerPanel; }
    bool isLoggingIn() const { return m_loggingIn; }

    engine::GELabelBMFont* m_pGELabelDay = nullptr;
    engine::GELabelBMFont* m_pGELabelHour = nullptr;
    engine::GELabelBMFont* m_pGELabelMinute = nullptr;
    engine::GELabelBMFont* m_pGELabelSec = nullptr;
    engine::GELabelBMFont* m_pGELabelNumOfMail = nullptr;
    engine::GESprite* m_pSpWeeklyTournament = nullptr;
    engine::GESprite* m_pSpBanner = nullptr;
    engine::GENode* m_pGuideTime = nullptr;
    engine::GELayerColor* m_pGuideBoard = nullptr;
    engine::GEMenuItemImage* m_pMenuitemMailTag = nullptr;
    engine::GESprite* m_pSpriteNetworkOn = nullptr;
    engine::GESprite* m_pSpriteNetworkOff = nullptr;
    engine::GESprite* m_pSpriteNetworkIng = nullptr;
    engine::VRKMenuitemImage* m_pMenuitemSetting = nullptr;
    engine::GEMenuItemImage* m_pMenuitemNetwork = nullptr;
    engine::VRKMenuitemImage* m_pMenuitemInvite = nullptr;
    engine::VRKMenuitemImage* m_pMenuitemMailBox = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    TWLMainRankBackground() = default;
    void loadLayout();
    void updateWeeklyCountdown();
    // The time left to the week's end as it stands, no reset passed handled.
    void showWeeklyCountdownNow();
    static bool countsToLocalWeekEnd();
    // Days, hours, minutes and seconds of the remaining seconds.
    void showCountdown(double remaining);
    // Each number of the countdown is followed by its unit, and the next
    // number by a slightly wider gap, whatever the numbers' digits.
    void layOutCountdown();
    void updateMailCount();
    void raiseMailBoxMenu();

    TWLMainRankLogin* m_pLoginPanel = nullptr;
    engine::extension::TWLMainRankTable* m_pRankTable = nullptr;
    engine::GENode* m_pInnerPanel = nullptr;
    int m_shownDays = -1;
    int m_shownHours = -1;
    int m_shownMinutes = -1;
    int m_shownSeconds = -1;
    bool m_loggingIn = false;
    bool m_watchingReachability = false;
};
