/*
 * Loads the level stage table, picks the record for the player's level and turns its numbered
 * fields into an ordered list of sections. During a run it steps a cursor through that list.
 * takePlatformGroupSetId and getJellyTypeSetId read the section at the cursor and make it the
 * current one, and the first of them also counts a pattern. update moves the cursor on when the
 * current section's time or pattern limit runs out. The chosen record points into the table, so
 * clear resets it and the sections before the table goes.
 */
#include "game/course/TWLStageDataManager.h"

#include <climits>
#include <cmath>

#include "engine/platform/GELog.h"
#include "game/course/DataTableText.h"
#include "game/course/TWLCourseServices.h"

namespace VRKLibrary {

namespace {

constexpr const char* kGroupSetPrefix = "PGroupSet_";
constexpr const char* kJellySetPrefix = "JellyTypeSet_";
constexpr const char* kTimePrefix = "SectionTime_";

std::string fieldName(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// A negative section time counts patterns: its magnitude, truncated.
int patternLimitOf(float time) {
    // The work is done in double, and large magnitudes clamp to INT_MAX instead of overflowing the
    // int conversion. For example, -3.7 gives trunc(3.7) = 3 patterns.
    const double count = std::trunc(-static_cast<double>(time));
    return count >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

}  // namespace

TWLStageDataManager::~TWLStageDataManager() { clear(); }

void TWLStageDataManager::loadData(int reload) {
    // If a table is already held, any reload value other than 1 keeps it. If none is held, the
    // file is read whatever reload is.
    if (m_table && reload != 1) {
        return;
    }
    clear();
    m_table = std::make_unique<TableMap>();
    VRKJsonManager::getInstance()->loadDataFile(kFileName, *m_table);
    reportInvalidRecords();
}

void TWLStageDataManager::clear() {
    m_currentSection = nullptr;
    m_sections.clear();
    m_cursor = 0;
    m_levelRecord = nullptr;
    m_levelKey.clear();
    m_table.reset();
}

void TWLStageDataManager::reportInvalidRecords() const {
    // Only sections whose group set field exists are checked. A missing jelly set or time field is
    // added to a comma list, so one log line names every gap of a level.
    for (const auto& [key, record] : *m_table) {
        std::string lacking;
        for (int i = 1; i <= kMaxSections; ++i) {
            if (findField(record, fieldName(kGroupSetPrefix, i)) == nullptr) {
                continue;
            }
            for (const char* prefix : {kJellySetPrefix, kTimePrefix}) {
                const std::string name = fieldName(prefix, i);
                if (findField(record, name) == nullptr) {
                    lacking += lacking.empty() ? name : ", " + name;
                }
            }
        }
        if (!lacking.empty()) {
            engine::GELog("%s: level \"%s\" lacks %s; those sections are left out or have no time limit", kFileName,
                          key.c_str(), lacking.c_str());
        }
        if (findField(record, fieldName(kGroupSetPrefix, 1)) == nullptr) {
            engine::GELog("%s: level \"%s\" has no first section (%s1); its runs start with the next one there is",
                          kFileName, key.c_str(), kGroupSetPrefix);
        }
    }
}

void TWLStageDataManager::startStage() {
    loadData(0);
    chooseLevel();
    m_currentSection = nullptr;
    m_cursor = 0;
}

int TWLStageDataManager::getPlayerLevel() const {
    return TWLCourseServices::getInstance()->getRunPlayerLevel();
}

bool TWLStageDataManager::isFeverMode() const {
    return TWLCourseServices::getInstance()->isFeverMode();
}

void TWLStageDataManager::chooseLevel() {
    const int level = getPlayerLevel();
    int best = -1;
    for (const auto& [key, record] : *m_table) {
        // Keys are thresholds written as text, and the highest threshold not above the player's
        // level wins. For example, keys 0, 10 and 20 with level 15 choose 10. On equal thresholds
        // the first in table order stays, because the test is strictly greater.
        const int threshold = dataTextToInt(key);
        if (threshold <= level && threshold > best) {
            m_levelKey = key;
            m_levelRecord = &record;
            best = threshold;
        }
    }
    // A record chosen by an earlier call is kept when no threshold fits now. Only when no record
    // is held does the lowest threshold serve.
    if (best < 0 && m_levelRecord == nullptr && !m_table->empty()) {
        // A run still needs a course: the lowest threshold serves.
        const auto* lowest = &*m_table->begin();
        for (const auto& entry : *m_table) {
            if (dataTextToInt(entry.first) < dataTextToInt(lowest->first)) {
                lowest = &entry;
            }
        }
        engine::GELog("%s: no level at or below the player's level %d; level \"%s\" serves", kFileName, level,
                      lowest->first.c_str());
        m_levelKey = lowest->first;
        m_levelRecord = &lowest->second;
    }
    buildSections();
}

void TWLStageDataManager::buildSections() {
    m_currentSection = nullptr;
    m_sections.clear();
    if (m_levelRecord == nullptr) {
        engine::GELog("%s holds no level: the run has no stage sections", kFileName);
        return;
    }
    for (int i = 1; i <= kMaxSections; ++i) {
        const std::string* groupSet = findField(*m_levelRecord, fieldName(kGroupSetPrefix, i));
        if (groupSet == nullptr) {
            continue;
        }
        const std::string* jellySet = findField(*m_levelRecord, fieldName(kJellySetPrefix, i));
        const std::string* time = findField(*m_levelRecord, fieldName(kTimePrefix, i));
        // A missing time field means no time limit. A negative time becomes a pattern count and
        // the time limit becomes 0, so -5 gives groupLimit 5 and sectionTime 0.
        float sectionTime = time != nullptr ? dataTextToFloat(*time) : 0.0f;
        int groupLimit = 0;
        if (sectionTime < 0.0f) {
            groupLimit = patternLimitOf(sectionTime);
            sectionTime = 0.0f;
        }
        // Sections with an empty group set, or a missing or empty jelly set, are dropped, and the
        // later sections move up in the list.
        if (groupSet->empty() || jellySet == nullptr || jellySet->empty()) {
            continue;
        }
        auto section = std::make_unique<TWLStageSection>();
        section->platformGroupSetId = *groupSet;
        section->jellyTypeSetId = *jellySet;
        section->sectionTime = sectionTime;
        section->groupLimit = groupLimit;
        m_sections.push_back(std::move(section));
    }
    if (m_sections.empty()) {
        engine::GELog("%s: level \"%s\" gives no section; the course keeps its last platform set", kFileName,
                      m_levelKey.c_str());
    }
}

TWLStageSection* TWLStageDataManager::sectionAtCursor() {
    // update never moves past the last section, so only an empty list leaves the cursor past the
    // end. In that case the current section is null and callers get "".
    m_currentSection = m_cursor < m_sections.size() ? m_sections[m_cursor].get() : nullptr;
    return m_currentSection;
}

std::string TWLStageDataManager::takePlatformGroupSetId() {
    TWLStageSection* section = sectionAtCursor();
    if (section == nullptr) {
        return "";
    }
    ++section->takenCount;
    return section->platformGroupSetId;
}

std::string TWLStageDataManager::getJellyTypeSetId() {
    const TWLStageSection* section = sectionAtCursor();
    return section != nullptr ? section->jellyTypeSetId : "";
}

std::string TWLStageDataManager::getCurrentPlatformGroupSetId() const {
    return m_currentSection != nullptr ? m_currentSection->platformGroupSetId : "";
}

std::string TWLStageDataManager::getCurrentJellyTypeSetId() const {
    return m_currentSection != nullptr ? m_currentSection->jellyTypeSetId : "";
}

void TWLStageDataManager::update(float dt) {
    // During fever, sections neither gain time nor move on.
    if (isFeverMode()) {
        return;
    }
    TWLStageSection* section = sectionAtCursor();
    if (section == nullptr) {
        return;
    }
    // The clock starts with the first pattern taken from the section, not when the section is
    // reached.
    if (section->takenCount > 0) {
        section->elapsedTime += dt;
    }
    // Either limit ends the section, and a value of 0 turns that limit off. For example,
    // sectionTime 10 with groupLimit 0 ends after 10 counted seconds, and sectionTime 0 with
    // groupLimit 4 ends once the fourth pattern is taken.
    const bool timeUp = section->sectionTime > 0.0f && section->sectionTime <= section->elapsedTime;
    const bool countReached = section->groupLimit >= 1 && section->takenCount >= section->groupLimit;
    // The last section serves until the run ends.
    if ((timeUp || countReached) && m_cursor + 1 < m_sections.size()) {
        ++m_cursor;
        sectionAtCursor();
    }
}

}  // namespace VRKLibrary
