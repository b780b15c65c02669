/*
 * Saves an online run's result in the user-defaults store as a space-separated text record, with
 * masked counts, enciphered with a tag. Later it reads the record back, offers it and sends it to
 * the game server again. The run calls advanceCountdown, which triggers unforced saves.
 * onNewRunRequested, checkPendingRestore and hasUnsentResult tell the lobby whether a record
 * waits. restore applies the record again and sends the after-play call, and onHttpResponse clears
 * or keeps the record depending on the answer. Every load and clear first rebuilds both store keys
 * from the logged-in player's id.
 */
#include "game/run/TWLSimpleRestoreManager.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <memory>
#include <sstream>

#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/ConnectionFailPopup.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/net/VRKHttpRequest.h"
#include "game/account/TWLSocialManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"

namespace VRKLibrary {

namespace {

// The three XOR words of one record form; readFields takes one set, so the current form and the
// older form share a parser.
struct Masks {
    std::uint32_t score;
    std::uint32_t coins;
    std::uint32_t exp;
};
constexpr Masks kMasks = {TWLSimpleRestoreManager::kScoreMask, TWLSimpleRestoreManager::kCoinsMask,
                          TWLSimpleRestoreManager::kExpMask};
// Only read: makeRecordText always masks with kMasks.
constexpr Masks kOlderMasks = {TWLSimpleRestoreManager::kOlderScoreMask, TWLSimpleRestoreManager::kOlderCoinsMask,
                               TWLSimpleRestoreManager::kOlderExpMask};

// Masks the count's 32-bit pattern and writes it as an unsigned decimal, so the stored field never
// carries a minus sign.
std::string masked(int value, std::uint32_t mask) {
    return std::to_string(static_cast<std::uint32_t>(value) ^ mask);
}

// A masked count back: the stored word must be a 32-bit word and the count
// 0 or more.
bool unmask(long long stored, std::uint32_t mask, int* value) {
    // Rejects any number read from the stream that cannot be a 32-bit word, such as -1 or
    // 4294967296.
    if (stored < 0 || stored > static_cast<long long>(UINT32_MAX)) {
        return false;
    }
    const std::uint32_t word = static_cast<std::uint32_t>(stored) ^ mask;
    // A larger word would turn negative as an int, so the record is refused rather than read as a
    // negative count.
    if (word > static_cast<std::uint32_t>(INT_MAX)) {
        return false;
    }
    *value = static_cast<int>(word);
    return true;
}

std::optional<TWLSimpleRestoreManager::Record> readFields(const std::string& text, const Masks& masks) {
    std::istringstream fields(text);
    // The classic locale keeps number parsing independent of the global locale, so a record reads
    // the same on every device.
    fields.imbue(std::locale::classic());
    TWLSimpleRestoreManager::Record record;
    long long score = 0;
    long long coins = 0;
    long long exp = 0;
    long long playTime = 0;
    // Fields are split at whitespace and the life key is the first token. Fewer than five fields
    // fail the stream, and anything after the fifth, such as the trailing 0 that makeRecordText
    // writes, is left unread.
    if (!(fields >> record.lifeKey >> score >> coins >> exp >> playTime)) {
        return std::nullopt;
    }
    // One bad field rejects the whole record; play time is stored unmasked and is only
    // range-checked.
    if (!unmask(score, masks.score, &record.score) || !unmask(coins, masks.coins, &record.coins) ||
        !unmask(exp, masks.exp, &record.exp) || playTime < 0 || playTime > INT_MAX) {
        return std::nullopt;
    }
    record.playTime = static_cast<int>(playTime);
    return record;
}

// A user-defaults key is an XML name: other characters of a player id are
// written as "_" and two hex digits, so every id gets a key of its own.
std::string keyPart(const std::string& id) {
    std::string part;
    for (const char c : id) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '_' || c == '-' || c == '.') {
            part += c;
        } else {
            char escaped[4];
            // Four bytes hold "_", two upper-case hex digits and the terminator; for example
            // "user@x" becomes "user_40x".
            std::snprintf(escaped, sizeof escaped, "_%02X", byte);
            part += escaped;
        }
    }
    return part;
}

bool hasWhitespace(const std::string& text) {
    for (const char c : text) {
        // The cast keeps isspace defined for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            return true;
        }
    }
    return false;
}

int wholeSeconds(float seconds) {
    // Truncates run time to whole seconds. NaN, zero and negative values give 0 because the
    // comparison is false for them, 12.7 gives 12, and anything from INT_MAX up is capped instead
    // of overflowing the cast.
    if (!(seconds > 0.0f)) {
        return 0;
    }
    return seconds >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(seconds);
}

}  // namespace

TWLSimpleRestoreManager::TWLSimpleRestoreManager() = default;

TWLSimpleRestoreManager::~TWLSimpleRestoreManager() = default;

void TWLSimpleRestoreManager::saveCheckpoint(bool force, bool recomputeRewards) {
    // Unforced saves wait until kMinimumSpacing has passed since the countdown was last reset. A
    // countdown of 0.85 gives 1.05 >= 1.0 and returns; 0.7 gives 0.9 and goes on. advanceCountdown
    // calls only at 0 or below, which always passes.
    if (!force && m_countdown + kMinimumSpacing >= kSaveInterval) {
        return;
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    if (play->getPlayMode() != TWLMainGamePlayDataManager::kPlayModeOnline) {
        // Parking the countdown far out keeps advanceCountdown from firing saves during a run that
        // is not online.
        m_countdown = kParkedCountdown;
        return;
    }
    const std::string lifeKey = play->getLifeKey();
    // The countdown restarts before the checks below, so a refused or key-less attempt still waits
    // a full interval before the next unforced save.
    m_countdown = kSaveInterval;
    if (lifeKey.empty()) {
        return;
    }
    // The record is whitespace-separated, so a blank in the key would shift every later field when
    // the record is read back.
    if (hasWhitespace(lifeKey)) {
        if (m_refusedFor != lifeKey) {
            m_refusedFor = lifeKey;
            engine::GELog("run checkpoint not written: the server's life key holds a blank");
        }
        return;
    }
    // loadCheckpoint also refreshes m_taggedKey for the current player, and the write below
    // depends on that.
    const std::optional<Record> stored = loadCheckpoint();
    if (stored && stored->lifeKey != lifeKey) {
        // An earlier run's result that never reached the server comes first.
        if (m_refusedFor != lifeKey) {
            m_refusedFor = lifeKey;
            engine::GELog("run checkpoint not written: an earlier run's result still waits to be restored");
        }
        return;
    }
    if (recomputeRewards) {
        play->computeRewards();
    }
    Record record;
    record.lifeKey = lifeKey;
    record.score = play->getFinalScore();
    record.coins = play->getFinalCoins();
    record.exp = play->getFinalExp();
    record.playTime = wholeSeconds(play->getRunTime());
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey(m_taggedKey.c_str(), encryptPayloadWithTag(makeRecordText(record)));
    // Flushed right away, so the new record is in the store before the next frame.
    store->flush();
}

void TWLSimpleRestoreManager::advanceCountdown(float dt) {
    // A frame that crosses zero triggers one unforced save with rewards recomputed; saveCheckpoint
    // then resets or parks the countdown.
    m_countdown -= dt;
    if (m_countdown <= 0.0f) {
        saveCheckpoint(false, true);
    }
}

void TWLSimpleRestoreManager::clearCheckpoint() {
    // Both the tagged key and the older plain key are emptied, so neither form can be offered
    // again. refreshKeys first points them at the player logged in now.
    refreshKeys();
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey(m_plainKey.c_str(), "");
    store->flush();
    store->setStringForKey(m_taggedKey.c_str(), "");
    store->flush();
}

void TWLSimpleRestoreManager::clearCheckpointOf(const std::string& lifeKey) {
    const std::optional<Record> stored = loadCheckpoint();
    // Only a valid record of another run is spared. When nothing valid is stored (none, tampered
    // or unreadable), both keys are emptied anyway.
    if (stored && stored->lifeKey != lifeKey) {
        return;
    }
    clearCheckpoint();
}

bool TWLSimpleRestoreManager::onNewRunRequested() {
    // Any valid record is kept and the lobby's next check is armed; an unreadable or tampered one
    // is wiped together with the plain key.
    if (loadCheckpoint()) {
        armPendingCheck();
        engine::GELog("a run result that never reached the game server is kept to be restored");
        return true;
    }
    clearCheckpoint();
    return false;
}

bool TWLSimpleRestoreManager::checkPendingRestore() {
    if (!m_pendingCheckArmed) {
        return false;
    }
    // Disarmed before loading, so each arming gets one answer, even when that answer is false.
    m_pendingCheckArmed = false;
    const std::optional<Record> record = loadCheckpoint();
    if (record && TWLMainGamePlayDataManager::getInstance()->isAfterPlayPending(record->lifeKey)) {
        // That run's own after-play is on its way: its answer clears the
        // record, and a failure keeps it for the next start-up's offer. A
        // restore now would credit the run twice.
        engine::GELog("the stored run result is being sent already; no restore is offered");
        return false;
    }
    return record.has_value();
}

bool TWLSimpleRestoreManager::hasUnsentResult() {
    // Any valid record counts, whatever its life key; a tampered one reads as none.
    return loadCheckpoint().has_value();
}

std::optional<TWLSimpleRestoreManager::Record> TWLSimpleRestoreManager::loadCheckpoint() {
    refreshKeys();
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    // The tagged form comes first, and the older plain key is read only when the tagged one is
    // empty, so a stored tagged record hides any older one.
    const std::string tagged = store->getStringForKey(m_taggedKey.c_str(), "");
    if (!tagged.empty()) {
        bool tampered = false;
        const std::string text = decryptPayloadWithTag(tagged, &tampered);
        // A failed tag check rejects the record without falling back to the older key.
        if (tampered) {
            engine::GELog("the stored run checkpoint was altered; it is not restored");
            return std::nullopt;
        }
        return readRecordText(text);
    }
    const std::string older = store->getStringForKey(m_plainKey.c_str(), "");
    if (!older.empty()) {
        // The older form is deciphered without any tag check.
        return readOlderRecordText(decryptPayload(older));
    }
    return std::nullopt;
}

bool TWLSimpleRestoreManager::restore() {
    const std::optional<Record> record = loadCheckpoint();
    // With nothing valid stored, the play data is left untouched and nothing is sent.
    if (!record) {
        return false;
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // The run is reset before the restored values are set, so nothing left from current play mixes
    // into the result applied to the user.
    play->resetRun();
    play->setRestoredResult(record->lifeKey, record->score, record->coins, record->exp,
                            static_cast<float>(record->playTime));
    play->applyResultToUser();
    // The play data adds itself last, so it reads the answer before this.
    auto listeners = std::make_unique<VRKHttpListenerList>(1, this);
    play->requestAfterPlay(std::move(listeners), true);
    // The network wait is held under this object until onHttpResponse releases it on a success or
    // already-applied answer.
    TWLEventTargetManager::getInstance()->networkWait().hold(this);
    return true;
}

bool TWLSimpleRestoreManager::onHttpResponse(VRKHttpRequest* request) {
    // Other requests that reach this listener are ignored, and true is returned for them too.
    if (request->getRequestName() != TWLMainGamePlayDataManager::kAfterPlayPath) {
        return true;
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    const int code = request->getResponseCode();
    if (code == VRKHttpGameServerRequest::kSuccessCode) {
        // Cleared first, so the record cannot be offered again once the server has it.
        clearCheckpoint();
        engine::GELog("the restored run's result reached the game server");
        // The restored result starts a sequence of its own, which never ends on a tip.
        TWLResultShowManager::getInstance()->resetWithoutTip();
        screens->networkWait().release(this);
        // While the screen manager is locked, the restore-result screen is not pushed, but the
        // targets are still run.
        if (!screens->isLocked()) {
            screens->clearTargets();
            screens->pushTarget(ScreenId::kResultRestore);
        }
        screens->runTargets(true);
    } else if (code == TWLMainGamePlayDataManager::kAlreadyAppliedCode) {
        clearCheckpoint();
        engine::GELog("the game server had the restored run's result already");
        // The restore put the result on the player a second time: the
        // server's record is what the player has.
        if (TWLSocialUser* me = TWLSocialManager::getInstance()->getMe()) {
            me->refreshSilently();
        }
        screens->networkWait().release(this);
        if (!screens->isLocked()) {
            // The confirm screen is popped only when it is present and the manager is unlocked.
            if (VRKEventTarget* confirm = screens->getTarget(ScreenId::kRestoreConfirm)) {
                screens->popTarget(confirm);
            }
        }
    } else {
        engine::GELog("the restored run's result did not reach the game server (%d); it is kept", code);
        // Nothing is cleared, so the record stays for a later restore.
        showConnectionFailPopup();
    }
    return true;
}

std::string TWLSimpleRestoreManager::makeRecordText(const Record& record) {
    // Six space-separated fields: the life key, three masked counts, the play time unmasked and a
    // trailing 0 that readFields ignores. saveCheckpoint refuses a life key containing a blank
    // before it reaches here.
    return record.lifeKey + " " + masked(record.score, kMasks.score) + " " + masked(record.coins, kMasks.coins) + " " +
           masked(record.exp, kMasks.exp) + " " + std::to_string(record.playTime) + " 0";
}

std::optional<TWLSimpleRestoreManager::Record> TWLSimpleRestoreManager::readRecordText(const std::string& text) {
    return readFields(text, kMasks);
}

std::optional<TWLSimpleRestoreManager::Record> TWLSimpleRestoreManager::readOlderRecordText(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The older form carries one leading character before its fields; it is dropped unread, and an
    // empty text has nothing to drop.
    return readFields(text.substr(1), kOlderMasks);
}

void TWLSimpleRestoreManager::refreshKeys() {
    // Replaces the kDefaultKey-based keys the first time any load or clear runs. Without a player
    // id the keys are the bare prefix and the bare prefix plus suffix, shared by every such
    // player.
    m_plainKey = kKeyPrefix + keyPart(currentPlayerId());
    m_taggedKey = m_plainKey + kTaggedKeySuffix;
}

std::string TWLSimpleRestoreManager::currentPlayerId() {
    const TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    const int loginType = me != nullptr ? me->getLoginType() : 0;
    // Only guest and Facebook logins give their social id; other login types give the empty id.
    if (loginType == VRKSocialLoginData::kLoginTypeGuest || loginType == VRKSocialLoginData::kLoginTypeFacebook) {
        return me->getLoginData()->getSocialId();
    }
    return std::string();
}

}  // namespace VRKLibrary
