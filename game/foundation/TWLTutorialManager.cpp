/*
 * Keeps, for each player, the set of tip ids already shown and a tutorial-enabled flag, both
 * stored in the user-defaults store under keys made from the member seq. showTip checks the run
 * and setting switches, the hooks' overlay and the learned set. It records a tip before handing it
 * to the hooks, and turns the tutorial setting off once kTipsUntilOff tips are learned. The
 * learned set is reloaded whenever the hooks report a different player from the one it was loaded
 * for.
 */
#include "game/foundation/TWLTutorialManager.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/platform/GEUserDefault.h"
#include "game/foundation/TWLSettingDataManager.h"

namespace VRKLibrary {

namespace {

std::string keyWith(const char* format, int memberSeq) {
    // snprintf cuts any result longer than 63 characters instead of writing past the buffer.
    char key[64];
    std::snprintf(key, sizeof key, format, memberSeq);
    return key;
}

// Only basic and item tips whose ids fall inside their type's inclusive range count as known;
// every other type is unknown.
bool isKnownTip(int type, int id) {
    if (type == TWLTutorialManager::kTipTypeBasic) {
        return id >= TWLTutorialManager::kFirstBasicTip && id <= TWLTutorialManager::kLastBasicTip;
    }
    if (type == TWLTutorialManager::kTipTypeItem) {
        return id >= TWLTutorialManager::kFirstItemTip && id <= TWLTutorialManager::kLastItemTip;
    }
    return false;
}

}  // namespace

TWLTutorialManager::TWLTutorialManager() {
    // Loads for whoever the hooks report at construction, which is member seq 0 when nobody is
    // logged in.
    loadLearnedTips();
}

std::string TWLTutorialManager::learnedKey(int memberSeq) {
    return keyWith(kLearnedKeyFormat, memberSeq);
}

std::string TWLTutorialManager::enabledKey(int memberSeq) {
    return keyWith(kEnabledKeyFormat, memberSeq);
}

void TWLTutorialManager::setHooks(TWLTutorialHooks* hooks) {
    m_hooks = hooks;
}

int TWLTutorialManager::currentMemberSeq() {
    const std::optional<TWLTutorialPlayer> player = getHooks()->getCurrentPlayer();
    // 0 stands for nobody logged in, so records made without a player all share the key built from
    // 0.
    return player ? player->memberSeq : 0;
}

void TWLTutorialManager::followCurrentPlayer() {
    // Comparing member seqs lets a login or logout switch the learned set on the next read.
    if (currentMemberSeq() != m_learnedMemberSeq) {
        loadLearnedTips();
    }
}

const std::set<int>& TWLTutorialManager::getLearnedTips() {
    followCurrentPlayer();
    return m_learned;
}

bool TWLTutorialManager::showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object) {
    // Crash tips are never shown. m_enabledForRun holds the setting as it was at beginRun, so a
    // run started with tips off shows none even if the setting is turned on mid-run.
    if (!m_enabledForRun || !isSettingOn() || type == kTipTypeCrash) {
        return false;
    }
    if (getHooks()->isTipShowing() || !isKnownTip(type, id)) {
        return false;
    }
    followCurrentPlayer();
    // The learned set holds ids alone, without their type.
    if (m_learned.count(id) != 0) {
        return false;
    }
    // The tip is stored as learned before the hooks are asked to show it.
    m_learned.insert(id);
    saveLearnedTips();
    getHooks()->showTip(type, id, pushTouchScreen, object);
    // On the last tip the setting goes off. Through the settings manager's call to reset, the
    // learned set is then cleared and saved, and the off flag is stored for the current player.
    if (m_learned.size() >= kTipsUntilOff) {
        TWLSettingDataManager::getInstance()->setTutorialEnabled(false, true);
    }
    return true;
}

bool TWLTutorialManager::isSettingOn() {
    return TWLSettingDataManager::getInstance()->isTutorialEnabled();
}

void TWLTutorialManager::beginRun() {
    // The setting is captured once per run, so a change during a run only affects tips from the
    // next run on.
    m_enabledForRun = isSettingOn();
}

void TWLTutorialManager::syncWithUser() {
    const bool flag = loadEnabled();
    // Only a difference calls the settings manager, whose reset then clears the learned tips
    // without storing the flag again.
    if (flag != isSettingOn()) {
        TWLSettingDataManager::getInstance()->setTutorialEnabled(flag, false);
    }
}

void TWLTutorialManager::reset(bool saveFlag) {
    m_learned.clear();
    // The current player is taken so the cleared set is saved under that player's key.
    m_learnedMemberSeq = currentMemberSeq();
    saveLearnedTips();
    if (saveFlag) {
        saveEnabled(isSettingOn());
    }
}

void TWLTutorialManager::loadLearnedTips() {
    m_learnedMemberSeq = currentMemberSeq();
    // A missing key reads as the empty text, which gives an empty set.
    m_learned = parseLearnedTips(
        engine::GEUserDefault::sharedUserDefault()->getStringForKey(learnedKey(m_learnedMemberSeq).c_str(), ""));
}

std::set<int> TWLTutorialManager::parseLearnedTips(const std::string& text) {
    std::set<int> tips;
    std::istringstream stream(text);
    int id = 0;
    // Reading stops at the first token that is not a number: "3 7 x 9" gives {3, 7}.
    while (stream >> id) {
        tips.insert(id);
    }
    return tips;
}

std::string TWLTutorialManager::formatLearnedTips(const std::set<int>& tips) {
    std::string text;
    for (int id : tips) {
        // Each id is followed by a space, in ascending order: {2, 5} gives "2 5 ", which
        // parseLearnedTips reads back.
        text += std::to_string(id) + " ";
    }
    return text;
}

void TWLTutorialManager::saveLearnedTips() {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey(learnedKey(m_learnedMemberSeq).c_str(), formatLearnedTips(m_learned));
    store->flush();
}

bool TWLTutorialManager::loadEnabled() {
    const std::optional<TWLTutorialPlayer> player = getHooks()->getCurrentPlayer();
    if (!player) {
        // Nobody to keep a flag for: the setting stays as it is.
        return isSettingOn();
    }
    const std::string stored =
        engine::GEUserDefault::sharedUserDefault()->getStringForKey(enabledKey(player->memberSeq).c_str(), "");
    // With no stored flag, players at level kMaxTutorialLevel or below start with the tutorial on.
    // A stored text counts as on unless atoi reads it as 0, as with "0" or a non-number.
    const bool on = stored.empty() ? player->level <= kMaxTutorialLevel : std::atoi(stored.c_str()) != 0;
    // Writing the result back fixes the level-based default from its first read.
    saveEnabled(on);
    return on;
}

void TWLTutorialManager::saveEnabled(bool on) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    // The key is built from the player current at the time of the write, which is 0 when nobody is
    // logged in.
    store->setStringForKey(enabledKey(currentMemberSeq()).c_str(), on ? "1" : "0");
    store->flush();
}

}  // namespace VRKLibrary
