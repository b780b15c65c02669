#pragma once

#include <memory>
#include <string>

#include "game/foundation/VRKAdColonyDelegate.h"
#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"

// The game's door to rewarded videos, for the coin, gem and life shops. From
// launch on it is the video glue's one listener: a granted reward becomes the
// reward request of its currency, sent for the zone whose video played,
// whichever screen is open when the reward comes, so no reward is lost with
// a shop that was left meanwhile. The open shop (setDelegate) hears every
// start, reward and finish after that. Main thread only.
class TWLAdColonyManager : public VRKLibrary::VRKSingleton<TWLAdColonyManager>,
                           public engine::VRKAdColonyDelegate {
public:
    // Zone slots.
    static constexpr int kZoneCoinShop = 1;
    static constexpr int kZoneGemShop = 2;
    static constexpr int kZoneLifeShop = 3;
    // What a reward says it came from ("fromWhere").
    static constexpr char kOriginCoinShop[] = "AdColony - Coin Shop";
    static constexpr char kOriginGemShop[] = "AdColony - Gem Shop";
    static constexpr char kOriginLifeShop[] = "AdColony - Life Shop";

    // Withdraws from the glue when it still listens to this manager.
    ~TWLAdColonyManager() override;

    // Once at launch: the glue starts and reports to this manager.
    void initVideoAds();
    void playVideo(int zoneSlot, bool prePopup, bool postPopup);
    // The open shop, or null when it closes; not owned.
    void setDelegate(engine::VRKAdColonyDelegate* delegate) { m_delegate = delegate; }
    engine::VRKAdColonyDelegate* getDelegate() const { return m_delegate; }
    bool canPlayVideo(int zoneSlot);
    int getRewardAmount(int zoneSlot);
    std::string getCurrencyName(int zoneSlot);

    // A reward in coins or gems (by the currency name) goes to the game
    // server for the player, with the listeners; the account credits what
    // the server's answer confirms. Any other currency sends nothing.
    void onVideoReward(int amount, const std::string& currencyName, const std::string& origin,
                       std::unique_ptr<VRKLibrary::VRKHttpListenerList> listeners);
    // The origin text of a zone slot; empty for any other slot.
    static std::string originOfZone(int zoneSlot);

    // The glue's reports: the reward is taken here, then the open shop hears each one.
    void onVideoAdReward(int amount, const std::string& currencyName) override;
    void onVideoAdStarted() override;
    void onVideoAdFinished() override;

    // Ends the instance; for tests, which start each case afresh.
    static void purgeInstance();

private:
    friend class VRKLibrary::VRKSingleton<TWLAdColonyManager>;
    TWLAdColonyManager() = default;

    engine::VRKAdColonyDelegate* m_delegate = nullptr;
    int m_playingZone = 0;
};

// What a reward's currency name pays in: 1 coins (the name holds "Coin" or
// "coin"; this wins), 2 gems ("Gem" or "gem"), 0 anything else. A plain,
// case-sensitive search.
int currencyKindOfName(const std::string& currencyName);
