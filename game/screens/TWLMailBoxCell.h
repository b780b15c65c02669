#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/extensions/GETableViewCell.h"
#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
class GELabelTTF;
class GESprite;
class VRKMenuitemImage;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;
}  // namespace VRKLibrary

// One mail of the lobby's mailbox ("c_main_mailbox_cell.gebi"): a life a
// friend sent, with a button that accepts it and, once the hour since the
// player last sent that friend a life is over, sends one back through the
// social network's request dialog; or a send-a-life mail. The answered mark
// lives in the mail ("AlreaySent"), so it survives the cell's recycling.
class TWLMailBoxCell : public VRKLibrary::SceneBoundNode<engine::extension::GETableViewCell>,
                       public VRKLibrary::VRKHttpResponseInterface,
                       public VRKLibrary::VRKFacebookDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_mailbox_cell.gebi";
    static constexpr int kKindLife = 1;
    static constexpr int kKindSendLife = 2;
    static constexpr char kLifeText[] = "Sent you a life!";
    static constexpr char kSendLifeText[] = "Send a life to your friends";
    static constexpr char kAcceptAndSend[] = "Accept&Send";
    static constexpr char kAcceptOnly[] = "Accept";
    static constexpr char kSend[] = "Send";
    static constexpr char kAlreadySent[] = "Already Sent";
    static constexpr char kSendBackMessage[] = "Here is a life for you. Could you send me one too?";
    static constexpr char kSendBackTitle[] = "Send Requests";
    static constexpr float kPictureSize = 40.0f;

    // Reads its scene file; callers create it with new and autorelease it.
    TWLMailBoxCell();
    ~TWLMailBoxCell() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;

    // The mail and its sender (null when the sender is no longer a friend).
    void setup(engine::GEDictionary* mail, VRKLibrary::TWLSocialUser* sender);
    void actionAcceptNSend(engine::GEObject* sender);

    bool isAnswered() const { return m_answered; }

    engine::GENode* m_pGuideProfile = nullptr;
    engine::GELabelTTF* m_pLabelName = nullptr;
    engine::GELabelTTF* m_pLabelDescText = nullptr;
    engine::GELabelTTF* m_pLabelButtonText = nullptr;
    engine::GELabelTTF* m_pLabelInviteReward = nullptr;
    engine::GESprite* m_pSpAcceptIcon = nullptr;
    engine::GESprite* m_pSpSendIcon = nullptr;
    engine::GESprite* m_pSpGiftIcon = nullptr;
    engine::VRKMenuitemImage* m_pCellButton = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    // The sender, looked up again each time: a friend refresh replaces the users.
    VRKLibrary::TWLSocialUser* sender() const;
    // True when the dialog opened.
    bool openSendBackDialog();
    void acceptLife();

    int m_kind = kKindLife;
    engine::GEDictionary* m_mail = nullptr;
    std::int32_t m_senderSeq = 0;
    bool m_hasSender = false;
    bool m_cooldownPassed = true;
    bool m_answered = false;
    // A send-back dialog (or the friend ids it needs) is on its way: a press
    // then would open a second dialog, and each would send and accept.
    bool m_sendBackPending = false;
};
