// A link that opened the game and the social network's answers about app
// requests and friends' devices name graph paths the game deletes or
// addresses: whatever they hold, only decimal request ids (a bounded number)
// and well-formed ids come out of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/account/SocialNetworkData.h"
#include "game/account/TWLFacebookAppRequestManager.h"

using VRKLibrary::SocialNetworkData;
using VRKLibrary::TWLFacebookAppRequestManager;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const std::vector<std::string> ids = TWLFacebookAppRequestManager::requestIdsFromLink(
                std::map<std::string, std::string>{{"target_url", text}});
            check(ids.size() <= TWLFacebookAppRequestManager::kMaxLinkRequestIds);
            for (const std::string& id : ids) {
                check(!id.empty() && id.size() <= TWLFacebookAppRequestManager::kMaxRequestIdDigits);
                check(id.find_first_not_of("0123456789") == std::string::npos);
            }
            break;
        }
        case 1:
            for (const std::string& id : TWLFacebookAppRequestManager::excessAppRequestIds(text)) {
                check(SocialNetworkData::isValidId(id));
            }
            break;
        default:
            for (const std::string& id : TWLFacebookAppRequestManager::invitableFriendIds(text)) {
                check(SocialNetworkData::isValidId(id));
            }
            break;
    }
    return 0;
}
