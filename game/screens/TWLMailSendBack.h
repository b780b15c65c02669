#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/GEObject.h"
#include "game/account/VRKFacebookDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
}  // namespace engine

namespace VRKLibrary {
class TWLSocialUser;
}  // namespace VRKLibrary

// The life a mail's sender gets back: the friend ids the request dialog
// needs when the sender has no social-network login yet, the dialog, and
// once it was sent the life sent back and the mail's own life taken. The
// mail holds it, as it holds the mark of its life taken, so whichever cell
// shows the mail sees it; it acts for the mail and the sender it was started
// for, and never for a mail whose life was taken already. Whether it is on
// its way is read from the request and the dialog themselves: a withdrawn
// request or a dialog that never opened leaves nothing waiting.
class TWLMailSendBack : public engine::GEObject,
                        public VRKLibrary::VRKHttpResponseInterface,
                        public VRKLibrary::VRKFacebookDelegate {
public:
    // The mail's entry that holds it.
    static constexpr char kMailKey[] = "SendBack";

    // Opens the dialog, or asks for the friend ids first when the sender has
    // no social-network login yet. The mail holds the new send-back, which
    // takes the place of one that ended; nothing while one is on its way.
    static void startFor(engine::GEDictionary* mail, std::int32_t senderSeq);
    // The mail's send-back still waits for its friend ids, its dialog or the
    // calls its dialog sent. False without a mail.
    static bool isOnItsWayFor(engine::GEDictionary* mail);

    // The friend ids: the dialog opens when they gave the sender a login.
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;
    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;

    TWLMailSendBack(const TWLMailSendBack&) = delete;
    TWLMailSendBack& operator=(const TWLMailSendBack&) = delete;

private:
    // Not retained: the mail holds this, and a send-back goes with its mail.
    TWLMailSendBack(engine::GEDictionary* mail, std::int32_t senderSeq);
    ~TWLMailSendBack() override = default;

    static TWLMailSendBack* of(engine::GEDictionary* mail);
    bool isOnItsWay() const;
    void start();
    VRKLibrary::TWLSocialUser* sender() const;
    void openDialog();

    engine::GEDictionary* m_mail = nullptr;
    std::int32_t m_senderSeq = 0;
};
