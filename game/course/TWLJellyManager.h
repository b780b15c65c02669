#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/GEPoint.h"
#include "game/course/SJellyData.h"
#include "game/foundation/VRKBaseManager.h"

namespace VRKLibrary {

class TWLCoursePet;
class TWLCourseRunner;
class TWLJellyObject;
class TWLPlatform;
class TWLPlatformManager;

// Every jelly of a run. The platform manager has it lay the jelly layouts of
// the level data column by column, turn obstacles into coins and clear the
// course; each frame it pulls jellies toward the runner's magnet and the
// pet, turns beans into bear beans under that buff, removes jellies left far
// behind and lets the runner and the pet collect what they touch. All
// jellies are sprites of one batch node (its node), drawn in one batch.
class TWLJellyManager : public VRKBaseManager {
public:
    static constexpr const char* kSheet = "playing_jelly";
    static constexpr const char* kTexture = "playing_jelly.png";
    static constexpr unsigned int kBatchCapacity = 29;
    static constexpr std::size_t kAnimationFileCount = 8;
    static const char* const kAnimationFiles[kAnimationFileCount];
    static constexpr std::size_t kSlotCount = SJellyData::kMaxSlots;
    // Two jelly slots per 60-unit column, 30 apart.
    static constexpr float kSlotWidth = 30.0f;
    // Jellies this many design widths behind the next column are removed.
    static constexpr float kCullWidths = 1.5f;
    static constexpr float kMagnetSpeed = 200.0f;
    static constexpr float kPetPullRate = 0.05f;
    static constexpr float kBurstTime = 0.7f;
    // The pet skill's windows around the runner: behind it for the
    // collecting skill, far ahead for the others.
    static constexpr float kCollectWindow[2] = {-80.0f, -30.0f};
    static constexpr float kTransformWindow[2] = {350.0f, 380.0f};

    // Builds the manager of a run: the jelly tuning, the sheet, the
    // animations and the batch node, linked with the platform manager both
    // ways. None of the three is owned.
    TWLJellyManager(TWLCourseRunner* runner, TWLCoursePet* pet, TWLPlatformManager* platformManager);
    ~TWLJellyManager() override;

    virtual void loadResources();
    virtual void unloadResources();
    // The jelly stats at the player's level.
    virtual void refreshJellyStats();

    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;
    // Every jelly goes: the node drops its sprites and the pet forgets its target first.
    void removeAllObjects() override;

    // Lays count columns of the layout from firstColumn at x - 15, x + 15, ...
    void spawnJellyColumns(std::int16_t jellyDataId, int firstColumn, int count, float x);
    // Where the same columns put a fever block (kind code "o"); lays nothing.
    void collectBlockPositions(std::int16_t jellyDataId, int firstColumn, int count, float x,
                               std::vector<engine::GEPoint>& positions);
    // Fills the platform's area with jellies of the id on the jelly lines,
    // column by column from xOffset left of it.
    void convertPlatformToJellies(int jellyId, int aux, TWLPlatform* platform, float xOffset);
    // Hides and removes every jelly (the course is cleared for the fever).
    void removeAllJellies();
    // The jelly the pet's skill takes next, or null.
    TWLJellyObject* findPetTargetJelly(TWLCourseRunner* forRunner);

    void addJelly(TWLJellyObject* jelly);
    void removeJelly(TWLJellyObject* jelly);
    // The new jelly, or null when the id is no jelly or (with check) its place is taken.
    TWLJellyObject* addJellyIfFree(int jellyId, int aux, float x, float y, bool check);
    // Collected jellies count: they keep their boxes until they are culled.
    bool overlapsAnyJelly(TWLJellyObject* jelly);
    bool isPlaceBlocked(TWLJellyObject* jelly);

    // The jelly id and letter number of a kind code of the level data.
    void jellyIdForCode(char code, int& jellyId, int& letter);
    // The jelly line of a height code, or -1 for a slot left empty.
    static int lineOfHeightCode(char code);

    std::size_t getJellyCount() const { return objects.size(); }

    float baseLineY = 0.0f;
    float cullX = -100.0f;
    // The last layout laid: slotCount characters of its heights and of its
    // kinds (a slot past either text, or past 25, is not laid).
    std::array<char, kSlotCount> heightCodes{};
    std::array<char, kSlotCount> kindCodes{};
    std::size_t slotCount = 0;
    TWLCourseRunner* runner = nullptr;
    TWLCoursePet* pet = nullptr;
    TWLPlatformManager* platformManager = nullptr;

private:
    // Copies the layout's texts into the slots; false for a layout the data lacks.
    bool loadLayout(std::int16_t jellyDataId);
    std::list<VRKObject*>::iterator eraseJelly(std::list<VRKObject*>::iterator at);
    // Tells the pet of a jelly it may hold as its target, before the jelly goes.
    void warnPet(TWLJellyObject* jelly);
    void collectFor(TWLJellyObject* jelly, bool petCollects);
};

}  // namespace VRKLibrary
