#pragma once

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKChartBoostDelegate.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/screens/TWLLobbyContentSwitch.h"

namespace engine {
class GESprite;
}

// The ranking board, the mailbox, the weekly results and the offline panel live at global scope.
class TWLMailBoxNode;
class TWLMainOfflineModeNode;
class TWLMainRankBackground;
class TWLMainWeeklyResultNode;

namespace VRKLibrary {

class TWLBoostShopNode;
class TWLMainCharacterNode;
class TWLMainRankDetailNode;
class TWLSettingsNode;
class TWLStatBar;

// ScreenId::kLobby, the hub after the login: the stat bar along the top, the
// character panel with Play on the right and one content panel at a time on
// the left (the content mode), panels swapping with a card flip. It owns the
// play flow (lives, boosts, the life-use animation, the before-play call and
// the way to the run) and the checks made each time it is shown (notice,
// weekly result, pending purchase, interrupted run, account notice,
// interstitial). It leaves the screens below it their input.
class LobbyEventTarget : public SceneBoundNode<VRKEventTarget>,
                         public TWLLobbyContentSwitch,
                         public VRKHttpResponseInterface,
                         public engine::VRKChartBoostDelegate {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr char kLayoutFile[] = "c_main_Lobby.gebi";
    static constexpr char kMusic[] = "SoundBgm_LobbyBgm";
    static constexpr char kInterstitialLocation[] = "tallowmere2";
    static constexpr char kRunCannotStartMessage[] =
        "The game's data is damaged, so no run can start. Your life was not used. Please restart the game.";
    static constexpr char kAccountNoticeShownKey[] = "AlreadyShowiOS7AccountNotice";
    static constexpr char kAccountNoticeTimeKey[] = "LastTimeShowiOS7AccoutNoticePopup";
    static constexpr double kAccountNoticeInterval = 1209600.0;

    // Content modes.
    static constexpr int kModeLogin = 0;
    static constexpr int kModeRanking = 1;
    static constexpr int kModeMailbox = 2;
    static constexpr int kModeNone = 3;
    static constexpr int kModeBoosts = 4;
    static constexpr int kModeSettings = 5;
    static constexpr int kModeFriendDetail = 6;
    static constexpr int kModePlay = 7;
    static constexpr int kModeOfflinePlay = 8;
    static constexpr int kModeWeeklyResult = 9;
    static constexpr int kModeOffline = 10;
    static constexpr int kModeLeft = 11;

    // The boost confirm's answers.
    static constexpr int kBoostAnswerPlay = 1;
    static constexpr int kBoostAnswerGetCoins = 2;
    static constexpr int kBoostAnswerClose = 3;

    // The life-use animation's two phases.
    static constexpr float kLifeFlightSeconds = 0.4f;
    static constexpr float kLifeBurstSeconds = 0.4f;
    static constexpr int kEndRuleEnergy = 3;
    static constexpr int kMaxLives = 5;
    // With full lives a run moves the restored time back this much, so the
    // countdown to the next life starts at eight minutes.
    static constexpr double kFullLivesLeadSeconds = 5.0;
    static constexpr float kFlipSeconds = 0.15f;
    static constexpr float kFlipScale = 0.5f;

    LobbyEventTarget();
    ~LobbyEventTarget() override;

    void onTargetPopped(VRKEventTarget* popped) override;
    void buildUI() override;
    void onTransitionFinished() override;
    void releaseUI() override;
    // Always true, so later listeners are told too.
    bool onHttpResponse(VRKHttpRequest* request) override;
    void onInterstitialClosed(const std::string& location) override;
    void onInterstitialClicked(const std::string& location) override;

    void setContentMode(int mode) override;
    int getContentMode() const { return m_contentMode; }
    int getPreviousMode() const { return m_previousMode; }
    // The checks made each time the lobby has been shown.
    void runArrivalChecks();
    // How many times the checks on arrival ran.
    int getArrivalCheckCount() const { return m_arrivalChecks; }
    // Their second half; also when the notice popup closes.
    void runEntryChecks();
    // Spends a life and leaves for the run through the life-use animation.
    // The play step reaches it through a one-shot schedule, never inside a
    // button handler. Nothing starts while the screens are locked or once
    // the lobby is off the stack.
    void startRun();
    // The boost confirm closed with this answer.
    void onBoostConfirmAnswer(int answer);

    TWLStatBar* getStatBar() const { return m_statBar; }
    TWLMainCharacterNode* getCharacterNode() const { return m_characterNode; }
    engine::GENode* getCurrentPanel() const { return m_currentPanel; }
    TWLMainRankBackground* getRankBoard() const { return m_rankBoard; }
    TWLBoostShopNode* getBoostPanel() const { return m_boostPanel; }
    TWLMainWeeklyResultNode* getWeeklyResultPanel() const { return m_weeklyResultPanel; }
    bool isStartRunScheduled() const { return m_startRunScheduled; }

    // Bound from the scene file; each holds a reference.
    engine::GESprite* m_pGESpriteMainBg = nullptr;
    engine::GENode* m_pLeftContentBackground = nullptr;
    engine::GENode* m_pGuideStatBar = nullptr;
    engine::GENode* m_pGuideCharacterNode = nullptr;

protected:
    // The entry checks' steps, in their order; each is one call so that the
    // order can be watched.
    virtual void showWeeklyResult();
    // True when an unfinished store purchase was found (and sent again).
    virtual bool resendPendingPurchase();
    virtual bool checkPendingRestore();
    virtual void showRestoreConfirm();
    virtual void showAccountNotice();
    virtual void showInterstitial();
    // The answer the boost confirm closed with; 0 while it gives none.
    virtual int boostConfirmAnswer(VRKEventTarget* popped);

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void clearMembers();
    void loadLayout();
    void refreshPlayer();
    void refreshFriendList();
    void syncTutorial();
    void scheduleStartRun();
    void onStartRunScheduled(float dt);
    void playStep();
    void offlinePlayStep(int oldMode);
    // A run that did not start: the mode and Play as before the press.
    void returnToChoice();
    void showContent(engine::GENode* panel);
    void flipContent(engine::GENode* oldPanel, engine::GENode* newPanel);
    void onFlipOutFinished();
    void onFlipInFinished();
    void showFriendDetail();
    template <typename Panel>
    Panel* panel(Panel*& field);
    void releasePanels();

    TWLStatBar* m_statBar = nullptr;
    TWLMainCharacterNode* m_characterNode = nullptr;
    engine::GENode* m_currentPanel = nullptr;
    // Held from their first use until releaseUI.
    TWLMainRankBackground* m_rankBoard = nullptr;
    TWLMailBoxNode* m_mailBoxPanel = nullptr;
    TWLSettingsNode* m_settingsPanel = nullptr;
    TWLBoostShopNode* m_boostPanel = nullptr;
    TWLMainRankDetailNode* m_detailPanel = nullptr;
    TWLMainWeeklyResultNode* m_weeklyResultPanel = nullptr;
    TWLMainOfflineModeNode* m_offlinePanel = nullptr;
    int m_contentMode = -1;
    int m_previousMode = -1;
    bool m_playerLoaded = false;
    bool m_startRunScheduled = false;
    int m_arrivalChecks = 0;
};

}  // namespace VRKLibrary
