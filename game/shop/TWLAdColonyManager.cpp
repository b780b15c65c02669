/*
 * Connects the video glue to the game's reward requests. playVideo records the zone so that a
 * reward arriving later is sent with that zone's origin text. onVideoReward turns the currency
 * name into coins or gems and asks the logged-in player's account to claim it. Each glue report is
 * handled here first and then passed to the delegate, if there is one.
 */
#include "game/shop/TWLAdColonyManager.h"

#include "engine/platform/GELog.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/VRKAdColonyIOS.h"

using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKHttpListenerList;

namespace {

// Return values of currencyKindOfName.
constexpr int kCurrencyNone = 0;
constexpr int kCurrencyCoin = 1;
constexpr int kCurrencyGem = 2;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TWLAdColonyManager::~TWLAdColonyManager() {
    // Clears the glue's listener only when it is still this manager, so a listener set since then
    // stays.
    if (VRKAdColonyIOS::sharedInstance()->getDelegate() == this) {
        adColonySetDelegate(nullptr);
    }
}

void TWLAdColonyManager::purgeInstance() {
    delete existingInstance();
}

void TWLAdColonyManager::initVideoAds() {
    adColonyInit();
    // Listens only after the glue has been started.
    adColonySetDelegate(this);
}

void TWLAdColonyManager::playVideo(int zoneSlot, bool prePopup, bool postPopup) {
    // Recorded before playing, since the reward callback carries no zone. The value stays until
    // the next playVideo.
    m_playingZone = zoneSlot;
    adColonyPlayVideo(zoneSlot, prePopup, postPopup);
}

bool TWLAdColonyManager::canPlayVideo(int zoneSlot) {
    return adColonyCanPlay(zoneSlot);
}

int TWLAdColonyManager::getRewardAmount(int zoneSlot) {
    return adColonyRewardAmount(zoneSlot);
}

std::string TWLAdColonyManager::getCurrencyName(int zoneSlot) {
    return adColonyCurrencyName(zoneSlot);
}

std::string TWLAdColonyManager::originOfZone(int zoneSlot) {
    switch (zoneSlot) {
        // For example, slot 2 gives "AdColony - Gem Shop", and slot 0 (the value before any video)
        // gives an empty origin.
        case kZoneCoinShop:
            return kOriginCoinShop;
        case kZoneGemShop:
            return kOriginGemShop;
        case kZoneLifeShop:
            return kOriginLifeShop;
        default:
            return std::string();
    }
}

void TWLAdColonyManager::onVideoReward(int amount, const std::string& currencyName, const std::string& origin,
                                       std::unique_ptr<VRKHttpListenerList> listeners) {
    const int kind = currencyKindOfName(currencyName);
    // Checked before the login, so an unknown currency sends nothing even when a player is logged
    // in.
    if (kind == kCurrencyNone) {
        engine::GELog("video reward in \"%s\" pays in nothing the game knows; nothing is sent", currencyName.c_str());
        return;
    }
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        engine::GELog("video reward with nobody logged in; nothing is sent");
        return;
    }
    if (kind == kCurrencyCoin) {
        me->requestCoinReward(amount, origin, std::move(listeners));
    } else {
        me->requestGemReward(amount, origin, std::move(listeners));
    }
}

void TWLAdColonyManager::onVideoAdReward(int amount, const std::string& currencyName) {
    // Sent before the delegate hears of it and with no listeners, so the reward goes out even when
    // no shop is open.
    onVideoReward(amount, currencyName, originOfZone(m_playingZone), nullptr);
    if (m_delegate != nullptr) {
        m_delegate->onVideoAdReward(amount, currencyName);
    }
}

void TWLAdColonyManager::onVideoAdStarted() {
    if (m_delegate != nullptr) {
        m_delegate->onVideoAdStarted();
    }
}

void TWLAdColonyManager::onVideoAdFinished() {
    if (m_delegate != nullptr) {
        m_delegate->onVideoAdFinished();
    }
}

int currencyKindOfName(const std::string& currencyName) {
    // Coin is tested first, so "Gem Coins" counts as coins. Only these two casings match: "COIN"
    // gives 0, while "gems" gives 2.
    if (contains(currencyName, "Coin") || contains(currencyName, "coin")) {
        return kCurrencyCoin;
    }
    if (contains(currencyName, "Gem") || contains(currencyName, "gem")) {
        return kCurrencyGem;
    }
    return kCurrencyNone;
}
