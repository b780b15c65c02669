#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// Keeps the result of an online run in the user-defaults store until the
// game server has it: a checkpoint (life key, final score, coins, experience
// and play time, enciphered with the payload cipher's tag) refreshed about
// every second of run time and at fever start and end, forced at the end of
// the run, and removed once that run's after-play call was accepted. At the
// next lobby visit a stored checkpoint is offered for restore. A checkpoint
// whose result never reached the server is never replaced by a later run's:
// the lobby offers it first. The restore applies the stored result to the
// player again and sends it with "game/afterPlay.vq"; every write of the
// record replaces the store's file whole, so a kill at any moment leaves the
// old record or the new one. Main thread only.
class TWLSimpleRestoreManager : public VRKSingleton<TWLSimpleRestoreManager>, public VRKHttpResponseInterface {
public:
    static constexpr char kDefaultKey[] = "RestoreDefault";
    static constexpr char kKeyPrefix[] = "RestoreResult_";
    static constexpr char kTaggedKeySuffix[] = "ATX";
    static constexpr float kSaveInterval = 1.0f;
    static constexpr float kMinimumSpacing = 0.2f;
    // Where the countdown rests while the run is not online.
    static constexpr float kParkedCountdown = 9999999.0f;
    // Score, coins and experience are stored XORed with these words. Below
    // 2^30, so a masked count stays a non-negative int. The older form, read
    // but never written, used the second set.
    static constexpr std::uint32_t kScoreMask = 0x2A6C3F15u;
    static constexpr std::uint32_t kCoinsMask = 0x1B7E4D29u;
    static constexpr std::uint32_t kExpMask = 0x3C1A5E47u;
    static constexpr std::uint32_t kOlderScoreMask = 0x15F3A2C4u;
    static constexpr std::uint32_t kOlderCoinsMask = 0x0E9B6D31u;
    static constexpr std::uint32_t kOlderExpMask = 0x2D4C7A58u;

    // A stored result.
    struct Record {
        std::string lifeKey;
        int score = 0;
        int coins = 0;
        int exp = 0;
        int playTime = 0;
    };

    ~TWLSimpleRestoreManager() override;

    // Writes the run's result (online runs with a life key only). Unless
    // forced, nothing within 0.2 s of the last save; recomputeRewards has the
    // play data work out the rewards first.
    void saveCheckpoint(bool force, bool recomputeRewards);
    // Run time passed: at the end of each save interval an unforced save.
    void advanceCountdown(float dt);
    // Removes whatever is stored for the player.
    void clearCheckpoint();
    // The after-play call of the run with this life key was accepted: its
    // checkpoint goes; another run's stays.
    void clearCheckpointOf(const std::string& lifeKey);
    // A new run is about to be announced: a result that never reached the
    // server stays (and is offered at the next lobby visit); anything else
    // stored goes. True when such a result was kept.
    bool onNewRunRequested();

    // Once per arming: whether a valid checkpoint is stored whose run has no
    // after-play call on its way. The lobby asks on entry and then offers the
    // restore.
    bool checkPendingRestore();
    // The next checkPendingRestore looks again (start-up loading).
    void armPendingCheck() { m_pendingCheckArmed = true; }
    bool isPendingCheckArmed() const { return m_pendingCheckArmed; }
    // Whether a result is stored that the server has not confirmed; the lobby's
    // play action asks before it starts a run that would otherwise replace it.
    bool hasUnsentResult();
    // The stored record; empty when none is stored or it is not valid.
    std::optional<Record> loadCheckpoint();
    // Applies the stored result to the player again, sends it with the
    // network-wait overlay shown, and is told the answer; false when no valid
    // record could be read (nothing is sent then).
    bool restore();
    // The restore's after-play answer: 200 shows the restore result, 304 (the
    // server had it) goes back and reads the player's record from the server
    // again, anything else shows the connection-fail popup and keeps the
    // record. Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;

    float getCountdown() const { return m_countdown; }
    const std::string& getPlainKey() const { return m_plainKey; }
    const std::string& getTaggedKey() const { return m_taggedKey; }

    // The clear text of a record and its reading, in the current form and the
    // older one (which has one leading character and other masks); empty for
    // text that is not a valid record.
    static std::string makeRecordText(const Record& record);
    static std::optional<Record> readRecordText(const std::string& text);
    static std::optional<Record> readOlderRecordText(const std::string& text);

private:
    friend class VRKSingleton<TWLSimpleRestoreManager>;
    TWLSimpleRestoreManager();

    // The keys follow the player logged in now.
    void refreshKeys();
    static std::string currentPlayerId();

    std::string m_plainKey = kDefaultKey;
    std::string m_taggedKey = std::string(kDefaultKey) + kTaggedKeySuffix;
    bool m_pendingCheckArmed = true;
    float m_countdown = kSaveInterval;
    // The life key of the kept result a save was last refused for, so the
    // refusal is logged once.
    std::string m_refusedFor;
};

}  // namespace VRKLibrary
