// What the game server answers to the player's account calls is read into
// the player whatever it holds: the wallet, the owned items, the record and
// the mailbox, whose list keeps only mail from users the social manager
// knows and whose count never goes below none.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "tests/fuzz/JsonLeakGuard.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/account/TWLAccountRequest.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/foundation/Json.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKJsonManager.h"

using namespace VRKLibrary;

namespace {

constexpr const char* kPaths[] = {"shop/buyStuff.vq",       "member/myInventoryItem.vq", "game/myMailList.vq",
                                  "member/defaultUserInfo.vq", "game/acceptLife.vq",     "game/sendLife.vq"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store syncs every write to the disk; in memory that costs nothing,
    // and each input writes the store several times.
    const std::string folder =
        fuzzfixtures::scratchFolder("runner-fuzz-account-XXXXXX", fuzzfixtures::Place::MemoryWhereAvailable);
    if (folder.empty()) {
        std::abort();
    }
    engine::PlatformDirectories::setDataHome(folder);
    engine::GEFileUtils::setPopupNotify(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string payload(reinterpret_cast<const char*>(data), size);
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        TWLSocialManager* social = TWLSocialManager::getInstance();
        auto loginData = std::make_unique<VRKFacebookLoginData>();
        loginData->setOwnAccount(true);
        social->clearUsers();
        // The player without a request: the social network's record comes below.
        auto* me = new TWLSocialUser();
        me->setLoginData(std::move(loginData));
        social->getUserList()->insertSorted(me);
        engine::GEDictionary* known = engine::GEDictionary::create();
        known->setObject(engine::GEString::create("7"), "memberSeq");
        social->addFriend(known);

        engine::GEDictionary* envelope = engine::GEDictionary::create();
        envelope->setObject(engine::GEString::create("200"), "responseCode");
        envelope->setObject(engine::GEString::create("COMPLETE"), "responseMessage");
        envelope->setObject(engine::GEString::create(encryptPayload(payload)), "responseData");
        const std::string answer = dictionaryToJsonText(envelope);
        for (const char* path : kPaths) {
            // The calls that change the account carry their change; the others none.
            const bool changes = std::string(path) == "game/acceptLife.vq" || std::string(path) == "shop/buyStuff.vq";
            TWLAccountRequest::Change change;
            change.mailTaken = changes ? 1 : 0;
            change.lives = changes ? 1 : 0;
            TWLAccountRequest request(change);
            request.setRequest(path, engine::GEDictionary::create());
            request.onReceiveData(answer);
            me->onHttpResponse(&request);
            if (me->getMailBoxCount() < 0) {
                std::abort();
            }
            auto* response = dynamic_cast<engine::GEDictionary*>(request.getResponseData());
            auto* mails = response != nullptr ? dynamic_cast<engine::GEArray*>(response->objectForKey("mailList"))
                                              : nullptr;
            if (std::string(path) == "game/myMailList.vq" && mails != nullptr) {
                for (engine::GEObject* mail : *mails) {
                    auto* entry = dynamic_cast<engine::GEDictionary*>(mail);
                    if (entry == nullptr ||
                        social->findUserByMemberSeq(entry->valueForKey("fromMemberSeq")->intValue()) == nullptr) {
                        std::abort();  // mail from a stranger was kept
                    }
                }
                if (me->getMailBoxCount() != static_cast<int>(mails->count())) {
                    std::abort();
                }
            }
        }
        social->clearUsers();
    }
    return 0;
}
