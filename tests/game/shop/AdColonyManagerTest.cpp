/*
 * Checks the video-ad manager in two ways. The first is the pure mappings from a currency name to
 * a reward kind and from a zone number to an origin string. The second is how reports from the
 * VRKAdColonyIOS glue pass through the manager to whichever shop is its delegate. The manager
 * makes itself the glue's delegate in initVideoAds and stays so when a shop is set, and purging it
 * clears the glue's delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/account/TWLSocialManager.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/VRKAdColonyDelegate.h"
#include "game/foundation/VRKAdColonyIOS.h"
#include "game/shop/TWLAdColonyManager.h"

namespace {

// Records each report as a string in arrival order; a reward carries its amount and currency name.
class RecordingShop : public engine::VRKAdColonyDelegate {
public:
    void onVideoAdReward(int amount, const std::string& currencyName) override {
        events.push_back("reward " + std::to_string(amount) + " " + currencyName);
    }
    void onVideoAdStarted() override { events.emplace_back("started"); }
    void onVideoAdFinished() override { events.emplace_back("finished"); }
    std::vector<std::string> events;
};

TEST(AdColonyManagerTest, TheCurrencyNameSaysWhatARewardPaysIn) {
    // Per these cases, a name with Coin or coin gives 1 even when Gem is in it, a name with Gem or
    // gem and no coin gives 2, and all-capital, split or empty names give 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Coins", 1}, {"coin", 1}, {"Gold Coin Bag", 1}, {"Gems", 2}, {"gem", 2}, {"GemCoin", 1},
        {"Coin or Gem", 1}, {"COINS", 0}, {"GEMS", 0}, {"Lives", 0}, {"", 0}, {"Co in", 0},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(currencyKindOfName(name), kind) << '"' << name << '"';
    }
    // Zones 1 to 3 map to the coin, gem and life shop origins; zones outside that range give an
    // empty string.
    EXPECT_EQ(TWLAdColonyManager::originOfZone(1), "AdColony - Coin Shop");
    EXPECT_EQ(TWLAdColonyManager::originOfZone(2), "AdColony - Gem Shop");
    EXPECT_EQ(TWLAdColonyManager::originOfZone(3), "AdColony - Life Shop");
    EXPECT_EQ(TWLAdColonyManager::originOfZone(0), "");
    EXPECT_EQ(TWLAdColonyManager::originOfZone(4), "");
}

TEST(AdColonyManagerTest, TheManagerListensToTheGlueAndTheOpenShopHearsEveryReport) {
    TWLAdColonyManager* ads = TWLAdColonyManager::getInstance();
    ads->initVideoAds();
    EXPECT_EQ(VRKAdColonyIOS::sharedInstance()->getDelegate(), ads);
    RecordingShop shop;
    ads->setDelegate(&shop);
    EXPECT_EQ(VRKAdColonyIOS::sharedInstance()->getDelegate(), ads) << "a shop never takes the glue over";
    // Nobody is logged in: the reward is dropped, and the shop still hears of it.
    VRKAdColonyIOS::sharedInstance()->onAdColonyAdStartedInZone("zone");
    VRKAdColonyIOS::sharedInstance()->onAdColonyVideoReward(true, "Coins", 20, "zone");
    VRKAdColonyIOS::sharedInstance()->onAdColonyAdAttemptFinished(true, "zone");
    EXPECT_EQ(shop.events, (std::vector<std::string>{"started", "reward 20 Coins", "finished"}));
    // With the delegate cleared, the manager forwards nothing more to the old shop.
    ads->setDelegate(nullptr);
    VRKAdColonyIOS::sharedInstance()->onAdColonyAdStartedInZone("zone");
    EXPECT_EQ(shop.events.size(), 3u);

    TWLAdColonyManager::purgeInstance();
    EXPECT_EQ(VRKAdColonyIOS::sharedInstance()->getDelegate(), nullptr) << "no report reaches a manager that is gone";
    // Purged as well, so the social manager does not carry into other tests.
    VRKLibrary::TWLSocialManager::purgeInstance();
}

}  // namespace
