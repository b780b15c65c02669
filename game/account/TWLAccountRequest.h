#pragma once

#include <cstdint>

#include "game/net/TWLHttpRequest.h"

namespace VRKLibrary {

class TWLSocialUser;

// A game-server request of a user's account that carries the change it makes
// to the local account. The user applies the change when the request's
// success answer arrives; a request that fails or is cancelled goes with its
// change, so the local account never shows what the server refused.
class TWLAccountRequest : public TWLHttpRequest {
public:
    struct Change {
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        std::int32_t lives = 0;
        // Mailbox entries accepted; the count never goes below 0.
        std::int32_t mailTaken = 0;
        // 0 leaves the choice as it is.
        std::int32_t lastUsedCharacterSeq = 0;
        std::int32_t lastUsedPetSeq = 0;
        // An owned item gained; 0 for none.
        std::int32_t ownedItemSeq = 0;
        // When a life was sent to the user; negative leaves the stamp.
        std::int64_t lifeRequestTimestamp = -1;
    };

    explicit TWLAccountRequest(const Change& change) : m_change(change) {}

    const Change& getChange() const { return m_change; }

private:
    Change m_change;
};

}  // namespace VRKLibrary
