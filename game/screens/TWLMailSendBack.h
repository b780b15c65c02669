#pragma once

#include <cstdint>
#include <map>
#include <string>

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
// once it was sent the life sent back and the mail's own life taken. It acts
// for the mail and the sender it was started for, whichever mail its cell
// shows by then, and never for a mail whose life was taken already. Whether
// it is on its way is read from the request and the dialog themselves: a
// withdrawn request or a dialog that never opened leaves nothing waiting.
class TWLMailSendBack : public VRKLibrary::VRKHttpResponseInterface, public VRKLibrary::VRKFacebookDelegate {
public:
    // Holds the mail (retained) until it goes.
    TWLMailSendBack(engine::GEDictionary* mail, std::int32_t senderSeq);
    ~TWLMailSendBack() override;

    // Opens the dialog, or asks for the friend ids first when the sender has
    // no social-network login yet.
    void start();
    // Its friend-ids request, its dialog or the calls its dialog sent still
    // wait for their answer.
    bool isOnItsWay() const;
    engine::GEDictionary* getMail() const { return m_mail; }

    // The friend ids: the dialog opens when they gave the sender a login.
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;
    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;

    TWLMailSendBack(const TWLMailSendBack&) = delete;
    TWLMailSendBack& operator=(const TWLMailSendBack&) = delete;

private:
    VRKLibrary::TWLSocialUser* sender() const;
    void openDialog();

    engine::GEDictionary* m_mail = nullptr;
    std::int32_t m_senderSeq = 0;
};
