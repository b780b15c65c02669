#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/course/TWLStageSection.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The stage data by level ("StageForLevel.vkj"): the run takes the record of
// the highest level threshold the player has reached, and goes through its
// sections (up to 50), each naming the platform group set and the jelly type
// set in force until it ends after a time or a number of patterns.
class TWLStageDataManager : public VRKSingleton<TWLStageDataManager> {
public:
    static constexpr const char* kFileName = "StageForLevel.vkj";
    static constexpr int kMaxSections = 50;

    ~TWLStageDataManager() override;

    // Reads the table unless one is held and reload is not 1. Records that
    // name a platform group set without its jelly type set or section time,
    // or that lack their first section, are reported once here.
    void loadData(int reload);
    void clear();

    // A new run: fresh sections of the level the player has reached, the
    // cursor on the first.
    void startStage();
    // Once per frame of a played run; moves on at most one section.
    void update(float dt);

    // The current section's set for the next pattern, counting the pattern;
    // "" when the run has no section.
    std::string takePlatformGroupSetId();
    // The current section's jelly type set; "" when the run has no section.
    std::string getJellyTypeSetId();
    // For the debug overlay: neither moves the cursor nor counts.
    std::string getCurrentPlatformGroupSetId() const;
    std::string getCurrentJellyTypeSetId() const;

    const std::string& getChosenLevelKey() const { return m_levelKey; }
    const std::vector<std::unique_ptr<TWLStageSection>>& getSections() const { return m_sections; }
    // The section looked at last through the cursor; null before the first
    // take or update of a run, and past the end of an empty list.
    const TWLStageSection* getCurrentSection() const { return m_currentSection; }

private:
    friend class VRKSingleton<TWLStageDataManager>;
    TWLStageDataManager() = default;

    int getPlayerLevel() const;
    bool isFeverMode() const;
    void chooseLevel();
    void buildSections();
    void reportInvalidRecords() const;
    // The section at the cursor, which becomes the current one; null at the end.
    TWLStageSection* sectionAtCursor();

    std::unique_ptr<TableMap> m_table;
    std::string m_levelKey;
    // Points into the table, which stays until clear.
    const RecordMap* m_levelRecord = nullptr;
    std::vector<std::unique_ptr<TWLStageSection>> m_sections;
    std::size_t m_cursor = 0;
    TWLStageSection* m_currentSection = nullptr;
};

}  // namespace VRKLibrary
