#pragma once

#include <string>

#include "engine/extensions/GETableViewCell.h"
#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKTimeManagerDelegate.h"

namespace engine {
class GEDictionary;
class GELabelBMFont;
class GELabelTTF;
class GELayerColor;
class GEMenu;
class GESprite;
class VRKMenuitemImage;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;
}  // namespace VRKLibrary

// One row of the weekly friend ranking ("c_main_rank_cell.gebi"): a user's
// picture, name, level, weekly score and rank (badges for 1 to 3), and on a
// friend's row the send-a-life button that becomes the sent mark and, on
// demand, the wait until the next life may be sent. The same cell serves as
// the invite row, the guest's social-network login row, the player's own row
// of the login panel and a winner row of last week's results.
class TWLMainRankTableCell : public VRKLibrary::SceneBoundNode<engine::extension::GETableViewCell>,
                             public VRKLibrary::VRKTimeManagerDelegate,
                             public VRKLibrary::TWLFacebookAppRequestDelegate {
public:
    static constexpr const char* kLayoutFile = "c_main_rank_cell.gebi";
    static constexpr int kRowUser = 0;
    static constexpr int kRowInvite = 1;
    static constexpr int kRowLogin = 2;
    static constexpr int kSendNone = -1;
    static constexpr int kSendReady = 0;
    static constexpr int kSendSent = 1;
    static constexpr int kSendWait = 2;
    static constexpr float kSentWaitSeconds = 3.0f;
    static constexpr float kWinnerWidth = 244.0f;
    static constexpr const char* kCoveredDummyName = "Next Goal";

    // Reads its scene file; callers create it with new and autorelease it.
    TWLMainRankTableCell();
    ~TWLMainRankTableCell() override;

    void onEnter() override;
    void onExit() override;
    void onTimeTick(float dt) override;
    void onAppRequestFinished(bool completed) override;

    // A user row (type 0, the user not owned), the invite row (1) or the login row (2).
    void setup(int rowType, VRKLibrary::TWLSocialUser* user, int rank);
    // One entry of last week's winners ("ranking", "nick_name", "score", "picture", "lv").
    void setupFromWinnerRecord(engine::GEDictionary* record);
    void hideRankLabel();

    void actionSend(engine::GEObject* sender);
    void actionSent(engine::GEObject* sender);
    void actionInvite(engine::GEObject* sender);
    void actionFacebookLogin(engine::GEObject* sender);

    int getRowType() const { return m_rowType; }
    VRKLibrary::TWLSocialUser* getUser() const { return m_pUser; }
    int getRank() const { return m_rank; }
    int getSendState() const { return m_sendState; }
    // From a press until the send's dialog closed, or the send ended without one.
    bool isSending() const { return m_sending; }

    engine::GELayerColor* m_pLayerCellBackground = nullptr;
    engine::GENode* m_pGuidePhoto = nullptr;
    engine::GELabelTTF* m_pLabelName = nullptr;
    engine::GESprite* m_pSpriteBadgeGold = nullptr;
    engine::GESprite* m_pSpriteBadgeSilver = nullptr;
    engine::GESprite* m_pSpriteBadgeBronze = nullptr;
    engine::GELabelBMFont* m_pLabelRank = nullptr;
    engine::GELabelBMFont* m_pLabelLevel = nullptr;
    engine::GELabelBMFont* m_pLabelScore = nullptr;
    engine::VRKMenuitemImage* m_pMenuItemSend = nullptr;
    engine::VRKMenuitemImage* m_pMenuItemSent = nullptr;
    engine::GENode* m_pNodeWait = nullptr;
    engine::GELabelTTF* m_pLabelWaitTime = nullptr;
    engine::GENode* m_pNodeNormalCell = nullptr;
    engine::GENode* m_pNodeInviteCell = nullptr;
    engine::GENode* m_pNodeFacebookLoginCell = nullptr;
    engine::VRKMenuitemImage* m_pMenuItemInvite = nullptr;
    engine::VRKMenuitemImage* m_pMenuItemFacebookLogin = nullptr;
    engine::VRKMenuitemImage* m_pMenuItemFacebookLoginMark = nullptr;
    engine::GELabelTTF* m_pLabelInviteReward = nullptr;
    engine::GEMenu* m_pMenuInvite = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    void refreshDisplay();
    void showUserRowParts();
    // Every row's name keeps short of the send parts, the countdown being the widest.
    void showName(const std::string& name);
    void showBadges();
    void setBackgroundByRank();
    void applySendState(int state);
    void updateSendState(float dt);
    void showWaitTime(double cooldown);
    // A life sent to the row's friend waits for the server's answer.
    bool isLifeOnItsWay() const;
    void updateInviteLabel();

    int m_rowType = kRowUser;
    VRKLibrary::TWLSocialUser* m_pUser = nullptr;
    int m_rank = 0;
    bool m_hasUser = false;
    bool m_isPlayer = false;
    int m_sendState = kSendNone;
    bool m_sentPressed = false;
    float m_waitCountdown = 0.0f;
    bool m_sending = false;
    bool m_winnerRecord = false;
    bool m_loaded = false;
    bool m_firstInviteTick = true;
    bool m_lastGemRewardDue = false;
};
