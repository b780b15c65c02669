#pragma once

#include <array>
#include <list>
#include <memory>
#include <set>

#include "game/course/SPlatformData.h"
#include "game/foundation/VRKBaseManager.h"

namespace engine {
class GESpriteFrame;
}

namespace VRKLibrary {

class TWLCourseRunner;
class TWLJellyManager;
class TWLPlatform;
class TWLThemeData;
class VRKCollisionObject;

// Builds the course of a run while the runner runs: 60-unit columns laid
// left to right a little ahead of the runner, each one character of a
// 12-column pattern drawn from the stage's group sets (the fever sets in
// fever), with the pattern's jellies laid by the jelly manager. Platforms
// that fall behind are removed; every frame each platform is tested against
// the runner. Its node is the container of every platform's sprite.
class TWLPlatformManager : public VRKBaseManager {
public:
    static constexpr float kColumnWidth = 60.0f;
    static constexpr std::size_t kPatternColumns = SPlatformData::kColumnCount;
    // Column kinds beside those of the platforms (TWLPlatform::kKind...).
    static constexpr int kKindGap = -1;
    static constexpr int kKindFireBall = 9;
    // Frames of the theme, by the index the theme keeps them at.
    static constexpr int kFrameHook = 3;
    static constexpr int kFrameRope = 4;
    static constexpr int kFrameMover = 5;
    static constexpr int kFrameSmallSpike = 6;
    static constexpr int kFrameLargeSpike = 8;
    static constexpr int kFrameRailStart = 10;
    static constexpr int kFrameRailMiddle = 11;
    static constexpr int kFrameRailEnd = 12;
    static constexpr int kFrameSlide = 13;
    static constexpr int kFrameFloor = 15;
    static constexpr int kFrameBlock = 16;
    // Fever blocks and most platforms are converted from this far left of them.
    static constexpr float kBlockConvertOffset = -30.0f;
    static constexpr float kConvertOffset = -15.0f;

    TWLPlatformManager();
    ~TWLPlatformManager() override;

    // A fresh course in a new container node with the theme's frames.
    void setupForRun(TWLThemeData* newTheme);
    // New platforms show this theme's frames; those laid keep theirs.
    void setThemeId(TWLThemeData* newTheme);

    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;
    // Every platform goes, with its sprite.
    void removeAllObjects() override;

    // A new run of the stage's group sets.
    virtual void resetGroupSet();
    // The coin transformation: every convertible obstacle becomes jellies of
    // the id. True when any was converted.
    virtual bool convertMarkedPlatforms(int jellyId, int aux);
    // Clears the course and the jellies (fever entry).
    virtual void removeAllPlatforms();
    // The runner's floor test: a floor holds (x1, -1) or (x2, -1).
    virtual bool isOverFloor(float x1, float x2);
    // A slide or fire ball hangs over x1, the middle or x2 at slide height.
    virtual bool isUnderSlide(float x1, float x2);
    // The platforms of a column kind at x; in fever only fever blocks, and
    // fever blocks only in fever.
    virtual void createPlatform(int kind, float x, float y);
    virtual void createPlatformHere(int kind);
    virtual void beginNextGroup();
    virtual void beginNextFeverGroup();
    // The jelly layout's two slots of the column at x; jellyId -1 lays every
    // layout of the pattern.
    virtual void spawnGroupJellies(int jellyId, int column, float x);
    // The fever blocks that the same layouts mark in the column.
    virtual void spawnGroupJelliesWithBlocks(int jellyId, int column, float x);

    // Whether any platform's box overlaps the object's (the jellies' free-place test).
    bool anyPlatformIntersects(VRKCollisionObject* object);
    // The kind of the column to lay next, from the current pattern.
    int currentColumnKind() const;
    // The kind a pattern character stands for (kKindGap for none).
    static int columnKindOf(char column);
    // The first platform with the object id and tag, or null.
    TWLPlatform* findPlatform(int objectId, int objectTag) const;

    void insertPlatform(TWLPlatform* platform);
    void removePlatform(TWLPlatform* platform);

    // The current pattern (never null once a pattern is drawn).
    const SPlatformData* layoutRecord = nullptr;
    // The layout chosen for the pattern, or -1 for all of them.
    int jellyDataId = -1;
    int columnsLeft = 0;
    int patternId = 0;
    TWLCourseRunner* runner = nullptr;
    TWLJellyManager* jellyManager = nullptr;
    std::array<char, kPatternColumns> layoutColumns{};
    float layoutX = -200.0f;
    float cullOffset = -200.0f;
    float aheadOffset = 500.0f;
    TWLThemeData* theme = nullptr;
    bool floorsOnly = true;
    int groupId = 1;
    bool paused = false;

protected:
    // Lays the record's columns from the next column on. A record the loader
    // would refuse (no columns, more than 12) is laid as plain floor, and one
    // that should draw a jelly layout but lists none is laid without jellies.
    void startPattern(const SPlatformData* record);

private:
    std::list<VRKObject*>::iterator erasePlatform(std::list<VRKObject*>::iterator at);
    // Draws a pattern of the group and starts it.
    void beginPattern(int group);
    // Lays the pattern's jellies (and in fever its blocks) in the column.
    void layColumnJellies(int column, float x, bool fever);
    engine::GESpriteFrame* frameAt(int index) const;
    engine::GESpriteFrame* eitherFrame(int first) const;

    // Columns of the current pattern (12 for every pattern the loader keeps).
    std::size_t m_columnCount = 0;
    // Whether every layout of the pattern is laid (jellyDataId then -1).
    bool m_allJellies = true;
    // Stands in for a pattern that cannot be laid.
    std::unique_ptr<SPlatformData> m_safePattern;
    std::set<int> m_reportedPatterns;
};

}  // namespace VRKLibrary
