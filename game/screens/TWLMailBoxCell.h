#pragma once

#include <cstdint>

#include "engine/extensions/GETableViewCell.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GEDictionary;
class GELabelTTF;
class GESprite;
class VRKMenuitemImage;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;
class VRKHttpResponseInterface;
}  // namespace VRKLibrary

// One mail of the lobby's mailbox ("c_main_mailbox_cell.gebi"): a life a
// friend sent, with a button that accepts it and, once the hour since the
// player last sent that friend a life is over, sends one back through the
// social network's request dialog; or a send-a-life mail. The answered mark
// and the send-back on its way live in the mail ("AlreaySent",
// TWLMailSendBack), so they survive the cell's recycling: a send-back goes on
// for its mail when the table view gives the cell another mail meanwhile,
// and a second cell given that mail sees it.
class TWLMailBoxCell : public VRKLibrary::SceneBoundNode<engine::extension::GETableViewCell> {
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

    // The mail and its sender (null when the sender is no longer a friend).
    void setup(engine::GEDictionary* mail, VRKLibrary::TWLSocialUser* sender);
    void actionAcceptNSend(engine::GEObject* sender);

    bool isAnswered() const { return isLifeTaken(m_mail); }
    // The mail shown has a send-back that waits for its friend ids, its
    // dialog or the calls the dialog sent.
    bool isSendBackOnItsWay() const;

    // Whether the mail carries the mark of its life taken.
    static bool isLifeTaken(engine::GEDictionary* mail);
    // Takes the mail's life: "game/acceptLife.vq" with the listener (when
    // given), the mark, and the app request the mail names deleted. Nothing
    // when taken.
    static void takeLife(engine::GEDictionary* mail, VRKLibrary::VRKHttpResponseInterface* listener);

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

    int m_kind = kKindLife;
    engine::GEDictionary* m_mail = nullptr;
    std::int32_t m_senderSeq = 0;
    bool m_hasSender = false;
    bool m_cooldownPassed = true;
};
