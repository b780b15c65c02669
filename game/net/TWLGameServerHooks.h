#pragma once

#include <optional>
#include <string>

namespace VRKLibrary {

// The player as the game-server requests and the clock see it.
struct TWLServerPlayer {
    int memberSeq = 0;
    int level = 1;
    // No login data, or the offline login.
    bool offline = true;
};

// What the network layer needs of the subsystems above it: the player's
// account, the edition and device, the shop's store purchase and the
// connection-fail popup. Those subsystems register an implementation with
// TWLHttpRequestManager::setGameHooks; until then these defaults answer:
// nobody is logged in, this edition, no country, the platform store's
// purchase path with nothing pending, and a logged line instead of a popup.
class TWLGameServerHooks {
public:
    static constexpr int kEditionThisGame = 1;
    static constexpr int kEditionOther = 2;
    static constexpr char kPlatformStorePurchasePath[] = "shop/buyCashItem.vq";

    virtual ~TWLGameServerHooks() = default;

    // The player's own user; empty when nobody is logged in.
    virtual std::optional<TWLServerPlayer> getMe();
    virtual int getEdition();
    // The device locale's country code as gathered at start-up.
    virtual std::string getCountryCode();
    // Whether the path is the purchase path of the shop's current store protocol.
    virtual bool isPurchasePath(const std::string& path);
    // Ends the shop's pending store purchase at the store and forgets it.
    virtual void finishPendingPurchase();
    // Shows the connection-fail popup (unless the screen manager is locked).
    virtual void showConnectionFailPopup();
};

}  // namespace VRKLibrary
