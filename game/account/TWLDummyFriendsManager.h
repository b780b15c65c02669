#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace engine {
class GEArray;
class GEDictionary;
}  // namespace engine

namespace VRKLibrary {

// The made-up players of a guest's weekly ranking, from two data tables: the
// dummies ("DummyFriendCharData.vkj") and their score stages
// ("DummyLevelScoreData.vkj"). Around the player's weekly score it chooses
// the nearest dummy above that the player has not beaten yet as the next
// target, shown covered, and the others as plain dummies. A dummy unlocks
// once the player's score reaches its threshold; the unlocked dummies and a
// small counter are kept per member number ("T_DFL_<n>", "T_DFC_<n>").
// Main thread only.
class TWLDummyFriendsManager : public VRKSingleton<TWLDummyFriendsManager> {
public:
    static constexpr char kCharDataFileName[] = "DummyFriendCharData.vkj";
    static constexpr char kLevelScoreFileName[] = "DummyLevelScoreData.vkj";
    static constexpr char kUnlockedListKeyPrefix[] = "T_DFL_";
    static constexpr char kCounterKeyPrefix[] = "T_DFC_";

    struct DummyRecord {
        std::int32_t friendId = 0;
        std::string friendName;
        std::string resourceKey;
        std::int32_t level = 1;
        std::int64_t score = 0;
        // A template's highest row score; -1 before any row (and for rows).
        std::int32_t topScore = -1;
        // The unlock threshold; negative: the template's top score.
        std::int32_t maxHideScore = 0;
        std::int32_t characterSeq = 1;
        std::int32_t petSeq = 101;
    };

    // The chosen dummies, refreshed first, as friend records appended to the array.
    void fillFriendList(engine::GEArray* friends);
    // Chooses again; without force only while nothing is chosen.
    void refresh(bool force);
    // The next refresh starts the counter at 0.
    void requestCounterReset() { m_resetCounterOnce = true; }
    // A run is built: while the player leads the ranking the counter falls by one.
    void onRunStart();
    // A finished run changed the guest's rank: a target reached or passed is
    // kept as beaten.
    void onRankChanged();

    // True when the dummy is unlocked (now or before); a newly unlocked dummy
    // joins the list in memory only.
    bool unlock(std::int32_t friendId);
    // The friend record of a dummy, in the server's form for friends.
    static void buildFriendJson(const DummyRecord& row, engine::GEDictionary* record, bool covered);

    const std::vector<const DummyRecord*>& getChosen() const { return m_chosen; }
    bool isFirstCovered() const { return m_firstCovered; }
    const std::string& getUnlockedList() const { return m_unlockedList; }
    std::int32_t getCounter() const { return m_counter; }
    // The rows, highest score first.
    const std::vector<std::unique_ptr<DummyRecord>>& getRows() const { return m_rows; }

    // The stored keys for the player's member number (0 without a player).
    static std::string unlockedListKey();
    static std::string counterKey();

private:
    friend class VRKSingleton<TWLDummyFriendsManager>;
    TWLDummyFriendsManager() = default;

    void loadCharData(bool reload);
    void loadLevelScoreData(bool reload);
    static std::int64_t playerScore();
    static std::string entryOf(std::int32_t friendId);
    void writeUnlockedList();
    void writeCounter();

    std::unique_ptr<TableMap> m_charData;
    std::map<std::int32_t, DummyRecord> m_templates;
    std::unique_ptr<TableMap> m_levelScoreData;
    std::vector<std::unique_ptr<DummyRecord>> m_rows;
    std::vector<const DummyRecord*> m_chosen;
    std::string m_unlockedList;
    std::int32_t m_counter = 0;
    bool m_resetCounterOnce = false;
    std::int32_t m_passedFriendId = -1;
    bool m_firstCovered = false;
};

}  // namespace VRKLibrary
