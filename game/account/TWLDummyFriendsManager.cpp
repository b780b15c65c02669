/*
 * Chooses which table-defined dummy players appear in a guest's friend ranking and turns them into
 * friend records. loadCharData builds one template per dummy. loadLevelScoreData copies a template
 * into one row per score stage, records each template's top score and sorts the rows from highest
 * score to lowest. refresh reads the stored unlocked list and counter, finds the player's place
 * among the rows, may pick a still-locked target above the player and then takes at most one row
 * per dummy name from there down. onRunStart and onRankChanged change the counter and unlocked
 * list that the next refresh reads, and fillFriendList runs refresh(true) before it builds any
 * record.
 */
#include "game/account/TWLDummyFriendsManager.h"

#include <set>
#include <utility>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/DataTableText.h"

namespace VRKLibrary {

namespace {

engine::GEUserDefault* friendsStore() {
    return engine::GEUserDefault::sharedUserDefault();
}

// A field absent from the record reads as 0, so a template without "MaxHideScore" gets threshold 0
// rather than its top score.
std::int32_t fieldInt(const RecordMap& record, const char* name) {
    const std::string* text = findField(record, name);
    return text != nullptr ? dataTextToInt(*text) : 0;
}

std::string fieldText(const RecordMap& record, const char* name) {
    const std::string* text = findField(record, name);
    return text != nullptr ? *text : std::string();
}

// Without a player the stored keys end in 0, so every session without a player shares one list and
// one counter.
std::int32_t playerMemberSeq() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    return me != nullptr ? me->getMemberSeq() : 0;
}

void setText(engine::GEDictionary* record, const char* key, const std::string& value) {
    record->setObject(engine::GEString::create(value), key);
}

}  // namespace

std::string TWLDummyFriendsManager::unlockedListKey() {
    return kUnlockedListKeyPrefix + std::to_string(playerMemberSeq());
}

std::string TWLDummyFriendsManager::counterKey() {
    return kCounterKeyPrefix + std::to_string(playerMemberSeq());
}

std::int64_t TWLDummyFriendsManager::playerScore() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    return me != nullptr ? me->getCurrentScore() : 0;
}

// Entries are found by substring in the comma-joined list; the "DFN" prefix and the "CH" suffix
// bound the number, so id 7 gives "DFN7CH", which does not occur inside "DFN71CH" or "DFN17CH".
std::string TWLDummyFriendsManager::entryOf(std::int32_t friendId) {
    return "DFN" + std::to_string(friendId) + "CH";
}

// Reloading rebuilds the templates from scratch and resets every topScore to -1 until
// loadLevelScoreData(true) runs again, because rows take their copies and top scores from these
// templates.
void TWLDummyFriendsManager::loadCharData(bool reload) {
    if (m_charData && !reload) {
        return;
    }
    m_charData = std::make_unique<TableMap>();
    m_templates.clear();
    // A missing table leaves no dummies; the manager logs which file.
    VRKJsonManager::getInstance()->loadDataFile(kCharDataFileName, *m_charData);
    for (const auto& [name, fields] : *m_charData) {
        DummyRecord dummy;
        // The table's row name is the friend id; names that parse to the same id leave only the
        // last template read.
        dummy.friendId = dataTextToInt(name);
        dummy.friendName = fieldText(fields, "FriendName");
        dummy.resourceKey = fieldText(fields, "ResourceKeyString");
        dummy.maxHideScore = fieldInt(fields, "MaxHideScore");
        m_templates[dummy.friendId] = dummy;
    }
}

void TWLDummyFriendsManager::loadLevelScoreData(bool reload) {
    if (m_levelScoreData && !reload) {
        return;
    }
    m_levelScoreData = std::make_unique<TableMap>();
    m_rows.clear();
    m_chosen.clear();
    VRKJsonManager::getInstance()->loadDataFile(kLevelScoreFileName, *m_levelScoreData);
    for (const auto& [name, fields] : *m_levelScoreData) {
        const std::int32_t friendId = fieldInt(fields, "FriendId");
        const auto found = m_templates.find(friendId);
        if (found == m_templates.end()) {
            engine::GELog("%s: row %s names the dummy friend %d, which %s lacks; the row is left out", kLevelScoreFileName,
                          name.c_str(), friendId, kCharDataFileName);
            continue;
        }
        // A reference, not a copy: the topScore update below lands in the template that unlock()
        // reads.
        DummyRecord& dummy = found->second;
        auto row = std::make_unique<DummyRecord>();
        row->friendId = dummy.friendId;
        row->friendName = dummy.friendName;
        row->resourceKey = dummy.resourceKey;
        row->maxHideScore = dummy.maxHideScore;
        row->level = fieldInt(fields, "Level");
        row->score = fieldInt(fields, "Score");
        row->characterSeq = fieldInt(fields, "Char");
        row->petSeq = fieldInt(fields, "Pet");
        if (row->score > dummy.topScore) {
            // row->score came from fieldInt, a 32-bit value, so this cast loses nothing.
            dummy.topScore = static_cast<std::int32_t>(row->score);
        }
        m_rows.push_back(std::move(row));
    }
    // Highest score first; rows of equal score keep the order this gives them.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        for (std::size_t j = i + 1; j < m_rows.size(); ++j) {
            if (m_rows[j]->score > m_rows[i]->score) {
                std::swap(m_rows[i], m_rows[j]);
            }
        }
    }
}

bool TWLDummyFriendsManager::unlock(std::int32_t friendId) {
    const std::string entry = entryOf(friendId);
    // The in-memory list is checked first, so refresh must have loaded it from the store; a dummy
    // already listed stays unlocked even when its template is gone.
    if (m_unlockedList.find(entry) != std::string::npos) {
        return true;
    }
    const auto found = m_templates.find(friendId);
    if (found == m_templates.end()) {
        return false;
    }
    const DummyRecord& dummy = found->second;
    // Example: maxHideScore 5000 unlocks at a player score of 5000; maxHideScore -1 with rows
    // scoring 800 and 1200 unlocks at 1200.
    const std::int64_t threshold = dummy.maxHideScore >= 0 ? dummy.maxHideScore : dummy.topScore;
    if (playerScore() < threshold) {
        return false;
    }
    m_unlockedList += "," + entry;
    return true;
}

void TWLDummyFriendsManager::refresh(bool force) {
    if (!m_chosen.empty() && !force) {
        return;
    }
    loadCharData(false);
    loadLevelScoreData(false);
    m_chosen.clear();
    m_firstCovered = false;
    m_unlockedList = friendsStore()->getStringForKey(unlockedListKey().c_str(), "");

    const std::int64_t score = playerScore();
    std::size_t above = 0;
    // Because the rows are sorted from highest to lowest, the count of rows scoring strictly above
    // the player is also the index of the first row at or below the player. Example: rows 900,
    // 700, 500 and a score of 700 give idx 1.
    for (const auto& row : m_rows) {
        above += row->score > score ? 1 : 0;
    }
    const auto idx = static_cast<std::ptrdiff_t>(above);

    m_counter = friendsStore()->getIntegerForKey(counterKey().c_str(), 0);
    // requestCounterReset takes effect here once: the counter is zeroed and stored, so the target
    // search below runs.
    if (m_resetCounterOnce) {
        m_counter = 0;
        writeCounter();
        m_resetCounterOnce = false;
    }

    std::ptrdiff_t start = idx;
    // With the counter spent and a row above the player, the row just above is tried first. If it
    // is already unlocked, the loop walks up at most two more rows and stops at the first locked
    // one. Example: idx 3, row 2 unlocked, row 1 locked gives start 1 and a covered target. Each
    // unlock() call here can add a dummy whose threshold is met to the in-memory list.
    if (m_counter <= 0 && idx >= 1) {
        // The nearest locked dummy of the three just above the player is the target.
        start = idx - 1;
        m_firstCovered = !unlock(m_rows[static_cast<std::size_t>(idx - 1)]->friendId);
        for (std::ptrdiff_t position = idx - 2; !m_firstCovered && position >= idx - 3 && position >= 0; --position) {
            if (!unlock(m_rows[static_cast<std::size_t>(position)]->friendId)) {
                m_firstCovered = true;
                start = position;
            }
        }
    }

    std::set<std::string> taken;
    bool belowTaken = false;
    for (auto position = static_cast<std::size_t>(start); position < m_rows.size(); ++position) {
        const DummyRecord* row = m_rows[position].get();
        if (taken.count(row->friendName) != 0) {
            continue;
        }
        const bool first = position == static_cast<std::size_t>(start);
        // A row is taken when its dummy unlocks, or when it is the start row and scores at least
        // the player's score, which is the still-locked covered target.
        if (!unlock(row->friendId) && !(first && row->score >= score)) {
            continue;
        }
        // After a beaten target, rows below the player wait until it is in view.
        if (m_passedFriendId >= 1 && m_counter >= 1 && row->friendId != m_passedFriendId && row->score < score &&
            !belowTaken) {
            continue;
        }
        taken.insert(row->friendName);
        m_chosen.push_back(row);
        // belowTaken turns true at the first taken row scoring under the player; after a passed
        // target, that row can only be the passed dummy's own row.
        belowTaken = belowTaken || row->score < score;
    }
}

void TWLDummyFriendsManager::onRunStart() {
    // Only at rank 0. The counter is read again from the store, lowered to no less than 0 and
    // written back. Example: the 1 set by onRankChanged becomes 0, so the next refresh searches
    // for a new target.
    if (TWLSocialManager::getInstance()->getMyRank() != 0) {
        return;
    }
    m_counter = friendsStore()->getIntegerForKey(counterKey().c_str(), 0);
    if (m_counter > 0) {
        --m_counter;
    }
    writeCounter();
}

void TWLDummyFriendsManager::onRankChanged() {
    // Nothing happens until the first chosen row, the target, scores no more than the player.
    if (m_chosen.empty() || m_chosen.front()->score > playerScore()) {
        return;
    }
    const std::int32_t target = m_chosen.front()->friendId;
    // When unlock() refuses because the threshold is above the player's score, the entry is added
    // anyway and the list is stored, so the passed target counts as beaten.
    if (!unlock(target)) {
        m_unlockedList += "," + entryOf(target);
        writeUnlockedList();
    }
    // A counter of 1 skips the next target search, and m_passedFriendId holds back the rows below
    // the player until the passed dummy's row has been taken.
    m_counter = 1;
    writeCounter();
    m_passedFriendId = target;
}

void TWLDummyFriendsManager::fillFriendList(engine::GEArray* friends) {
    // refresh runs even for a null array, so the choice and the stored reads still happen.
    refresh(true);
    if (friends == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < m_chosen.size(); ++index) {
        engine::GEDictionary* record = engine::GEDictionary::create();
        // Only the first chosen row can be covered, and only when the target search set
        // m_firstCovered.
        buildFriendJson(*m_chosen[index], record, index == 0 && m_firstCovered);
        friends->addObject(record);
    }
}

void TWLDummyFriendsManager::buildFriendJson(const DummyRecord& row, engine::GEDictionary* record, bool covered) {
    if (record == nullptr) {
        return;
    }
    // The record is cleared first, so a reused dictionary keeps no field from an earlier dummy.
    record->removeAllObjects();
    setText(record, "nickName", row.friendName);
    setText(record, "picture", row.resourceKey);
    setText(record, "currentScore", std::to_string(row.score));
    setText(record, "allTimeHighScore", std::to_string(row.score));
    setText(record, "lifeRequestTimestamp", "0");
    setText(record, "lifeAskimestamp", "0");
    setText(record, "lv", std::to_string(row.level));
    setText(record, "exp", "0");
    setText(record, "lastUsedCharacterSeq", std::to_string(row.characterSeq));
    setText(record, "lastUsedPetSeq", std::to_string(row.petSeq));
    setText(record, "memberSeq", "0");
    setText(record, "socialId", row.friendName);
    // "N" marks the covered target and "D" every other dummy; both score fields carry the row's
    // score.
    setText(record, "platformType", covered ? "N" : "D");
}

void TWLDummyFriendsManager::writeUnlockedList() {
    friendsStore()->setStringForKey(unlockedListKey().c_str(), m_unlockedList);
    friendsStore()->flush();
}

// Each write is flushed at once, so the stored value does not wait for another save.
void TWLDummyFriendsManager::writeCounter() {
    friendsStore()->setIntegerForKey(counterKey().c_str(), m_counter);
    friendsStore()->flush();
}

}  // namespace VRKLibrary
