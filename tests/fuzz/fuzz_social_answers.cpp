// What the game server answers to the friend list, the friend ids and the
// user records is read into the social manager's users whatever it holds:
// no crash, the ranking stays ordered by score, and nothing is left behind.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "tests/fuzz/JsonLeakGuard.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/Json.h"
#include "game/foundation/VRKJsonManager.h"

using namespace VRKLibrary;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string folder = fuzzfixtures::scratchFolder("runner-fuzz-social-XXXXXX");
    if (folder.empty()) {
        std::abort();
    }
    // Friends' records write nothing; the data home is only kept off the machine's own.
    engine::PlatformDirectories::setDataHome(folder);
    engine::GEFileUtils::setPopupNotify(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        engine::GEDictionary* response = VRKJsonManager::getInstance()->dictionaryFromJson(answer);
        TWLSocialManager* manager = TWLSocialManager::getInstance();
        manager->clearUsers();
        auto* friendList = response != nullptr ? dynamic_cast<engine::GEArray*>(response->objectForKey("friendList"))
                                               : nullptr;
        manager->addFriendsFromArray(friendList);
        auto* ids = response != nullptr ? dynamic_cast<engine::GEArray*>(response->objectForKey("ids")) : nullptr;
        manager->applyMemberSeqs(ids);
        int previous = 0;
        bool first = true;
        for (TWLSocialUser* user : *manager->getUserList()) {
            if (!first && user->getCurrentScore() > previous) {
                std::abort();
            }
            previous = user->getCurrentScore();
            first = false;
            if (user->isMe()) {
                std::abort();  // a friend record never makes the player
            }
        }
        TWLSocialUser single;
        single.applyServerRecord(response);
        if (!single.isRecordLoaded() || single.getMaxLifeCount() != 5) {
            std::abort();
        }
        manager->clearUsers();
    }
    return 0;
}
