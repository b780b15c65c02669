/*
 * Draws the platform group for each new pattern from the set that the stage section names, and
 * gives that set's speed rate. pickGroup loads the table on first use, takes the set id from the
 * stage manager at every draw and keeps the last set found when the id is unknown, logging each
 * unknown id once. The draw is a weighted pick over the set's fields whose names are group ids in
 * range.
 */
#include "game/course/TWLPlatformGroupSetManager.h"

#include <cstdlib>

#include "engine/platform/GELog.h"
#include "game/course/DataTableText.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLStageDataManager.h"

namespace VRKLibrary {

namespace {

// Ability whose value, in thousandths, scales the part of the speed rate above 1.
constexpr int kSpeedAbility = 1001;
constexpr double kThousandths = 1000.0;

// Only names reading as an id from 1000 to 8999 take part in the draw, so a field such as "speed"
// is left out unless it reads as such an id.
bool isGroupField(const std::string& name) {
    const int id = dataTextToInt(name);
    return id >= TWLPlatformGroupSetManager::kFirstGroupId && id <= TWLPlatformGroupSetManager::kLastGroupId;
}

}  // namespace

TWLPlatformGroupSetManager::~TWLPlatformGroupSetManager() { clear(); }

void TWLPlatformGroupSetManager::loadData(int reload) {
    if (m_table && reload != 1) {
        return;
    }
    // clear drops the current set pointer before the table it points into is freed.
    clear();
    m_table = std::make_unique<TableMap>();
    VRKJsonManager::getInstance()->loadDataFile(kFileName, *m_table);
}

void TWLPlatformGroupSetManager::clear() {
    m_currentSet = nullptr;
    m_table.reset();
    m_reportedSetIds.clear();
}

void TWLPlatformGroupSetManager::startRun() {
    reset();
    TWLStageDataManager::getInstance()->startStage();
}

void TWLPlatformGroupSetManager::selectCurrentSet() {
    m_currentSetId = TWLStageDataManager::getInstance()->takePlatformGroupSetId();
    const auto found = m_table->find(m_currentSetId);
    if (found != m_table->end()) {
        m_currentSet = &found->second;
    } else if (!m_currentSetId.empty() && m_reportedSetIds.insert(m_currentSetId).second) {
        engine::GELog("%s has no set \"%s\"; the course keeps the previous set", kFileName, m_currentSetId.c_str());
    }
}

int TWLPlatformGroupSetManager::pickGroup() {
    loadData(0);
    selectCurrentSet();
    if (m_currentSet == nullptr) {
        return m_currentGroupId;
    }
    // Wide: the weights come from the data and must not overflow their sum.
    long long total = 0;
    for (const auto& [name, value] : *m_currentSet) {
        if (isGroupField(name)) {
            total += dataTextToInt(value);
        }
    }
    // draw falls in 0 to total-1, and subtracting each weight in turn picks the field whose span
    // holds it; e.g. weights 1001:30 and 1002:70 with draw 50 give 20, then below zero at 1002.
    // With total 0 nothing goes below zero and the previous group stays.
    long long draw = total >= 1 ? std::rand() % total : 0;
    for (const auto& [name, value] : *m_currentSet) {
        if (!isGroupField(name)) {
            continue;
        }
        draw -= dataTextToInt(value);
        if (draw < 0) {
            m_currentGroupId = dataTextToInt(name);
            break;
        }
    }
    return m_currentGroupId;
}

float TWLPlatformGroupSetManager::getSpeedRate() {
    const std::string* speed = m_currentSet != nullptr ? findField(*m_currentSet, "speed") : nullptr;
    if (speed == nullptr) {
        return 1.0f;
    }
    // E.g. speed 1200 gives rate 1.2.
    const float rate = static_cast<float>(dataTextToInt(*speed) / kThousandths);
    if (rate < 1.0f) {
        return rate;
    }
    const int ability = TWLCourseServices::getInstance()->getAbilityValue(kSpeedAbility, 0);
    // Only the excess over 1 is raised: rate 1.2 with ability 500 gives 1.2 + 0.2 × 0.5 = 1.3.
    return static_cast<float>(rate + (rate - 1.0) * (ability / kThousandths));
}

}  // namespace VRKLibrary
