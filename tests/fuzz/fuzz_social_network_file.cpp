// The local social network's file is ours to edit by hand, so anything may
// be in it: it is read or refused with a reason, never a crash, and what is
// read is written back into a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/account/SocialNetworkData.h"
#include "game/foundation/Json.h"

using VRKLibrary::SocialNetworkData;

namespace {

bool sameData(const SocialNetworkData& a, const SocialNetworkData& b) {
    if (a.userId != b.userId || a.userName != b.userName || a.appRequests != b.appRequests || a.score != b.score ||
        a.friends.size() != b.friends.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.friends.size(); ++i) {
        const auto& x = a.friends[i];
        const auto& y = b.friends[i];
        if (x.id != y.id || x.name != y.name || x.installed != y.installed || x.devices != y.devices) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::size_t before = jsonLiveNodeCount();
    const std::string text(reinterpret_cast<const char*>(data), size);
    SocialNetworkData read;
    std::string error;
    std::vector<std::string> warnings;
    if (SocialNetworkData::parse(text, read, error, &warnings)) {
        if (!SocialNetworkData::isValidId(read.userId)) {
            std::abort();
        }
        for (const auto& person : read.friends) {
            if (!SocialNetworkData::isValidId(person.id)) {
                std::abort();
            }
        }
        SocialNetworkData again;
        if (!SocialNetworkData::parse(read.toJson(), again, error) || !sameData(read, again)) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
