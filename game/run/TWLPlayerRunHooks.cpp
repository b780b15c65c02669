/*
 * Serves the run's account hooks from the social manager's own user, its ranking, the dummy
 * friends and the Open Graph score post. Reads give a copied snapshot of the user. Every change to
 * the user goes through the logged-in user and is dropped when nobody is logged in. Rank, local
 * mode and the run events go straight to their managers, whether or not anyone is logged in.
 */
#include "game/run/TWLPlayerRunHooks.h"

#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLFacebookOpenGraphManager.h"
#include "game/account/TWLSocialManager.h"

namespace VRKLibrary {

namespace {

// Null when nobody is logged in, so each caller checks before using it.
TWLSocialUser* me() {
    return TWLSocialManager::getInstance()->getMe();
}

}  // namespace

// Returns a value copy, so later changes to the user do not show in it; the rank comes from the
// social manager, not the user.
std::optional<TWLRunPlayer> TWLPlayerRunHooks::getMe() {
    TWLSocialUser* user = me();
    if (user == nullptr) {
        return std::nullopt;
    }
    TWLRunPlayer player;
    player.level = user->getLevel();
    player.exp = user->getExp();
    player.rank = TWLSocialManager::getInstance()->getMyRank();
    player.currentScore = user->getCurrentScore();
    player.loginType = user->getLoginType();
    // An empty social id when the user has no login data.
    player.socialId = user->getLoginData() != nullptr ? user->getLoginData()->getSocialId() : std::string();
    player.lastUsedCharacterSeq = user->getLastUsedCharacterSeq();
    player.lastUsedPetSeq = user->getLastUsedPetSeq();
    player.lastUsedMagicItemSeq[0] = user->getLastUsedMagicItemSeq1();
    player.lastUsedMagicItemSeq[1] = user->getLastUsedMagicItemSeq2();
    player.lastUsedMagicItemSeq[2] = user->getLastUsedMagicItemSeq3();
    return player;
}

void TWLPlayerRunHooks::setCurrentScore(int score) {
    if (TWLSocialUser* user = me()) {
        user->setCurrentScore(score);
    }
}

// The place is whatever the social manager's updateMyRank returns.
int TWLPlayerRunHooks::sortAndGetMyRank() {
    return TWLSocialManager::getInstance()->updateMyRank();
}

void TWLPlayerRunHooks::updateDummyFriends() {
    TWLDummyFriendsManager::getInstance()->onRankChanged();
}

void TWLPlayerRunHooks::addCoins(int coins) {
    if (TWLSocialUser* user = me()) {
        user->addCoins(coins);
    }
}

void TWLPlayerRunHooks::addGems(int gems) {
    if (TWLSocialUser* user = me()) {
        user->addGems(gems);
    }
}

void TWLPlayerRunHooks::addExp(int exp) {
    if (TWLSocialUser* user = me()) {
        user->addExp(exp);
    }
}

void TWLPlayerRunHooks::setLevel(int level) {
    if (TWLSocialUser* user = me()) {
        user->setLevel(level);
    }
}

bool TWLPlayerRunHooks::isLocalMode() {
    return TWLSocialManager::getInstance()->isLocalMode();
}

void TWLPlayerRunHooks::postScore(int score) {
    TWLFacebookOpenGraphManager::getInstance()->postScore(score);
}

// The dummy friends hear of every run start, not just a guest's.
void TWLPlayerRunHooks::onRunStart() {
    TWLDummyFriendsManager::getInstance()->onRunStart();
}

void TWLPlayerRunHooks::onRunFinished() {
    TWLSocialManager::getInstance()->onRunFinished();
}

}  // namespace VRKLibrary
