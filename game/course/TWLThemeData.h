#pragma once

#include <map>
#include <string>

#include "game/foundation/VRKJsonManager.h"

namespace engine {
class GESpriteFrame;
}

namespace VRKLibrary {

// One stage theme: how long it shows, which theme follows, how its three
// background layers scroll, and its 17 sprite frames (the backgrounds and
// every kind of platform), taken from the sheets "<key>" and "<key>_bg".
class TWLThemeData {
public:
    static constexpr int kFrameCount = 17;
    static constexpr int kLayerCount = 3;
    // Layers 1 to 3 are the frames from this index on.
    static constexpr int kFrameBackground1 = 0;

    TWLThemeData() = default;
    // Releases the frames and unloads the sheets when loaded.
    ~TWLThemeData();

    // Reads the record's eleven fields and loads the sprite frames. A record
    // that lacks a field is reported and refused (false), and nothing is loaded.
    bool init(int id, const RecordMap& record);
    void loadResources();
    void unloadResources();

    // Null for an index outside 0 to 16 or a frame the sheets lack.
    engine::GESpriteFrame* getFrame(int index) const;
    bool areResourcesLoaded() const { return m_resourcesLoaded; }

    // The name of frame index of a theme's sheets, "<key>_<suffix>.png"; ""
    // for an index outside 0 to 16.
    static std::string frameName(const std::string& key, int index);

    int themeId = 0;
    std::string themeName;
    // "NormalStart" opens a run, "Fever" shows during fever.
    std::string themeType;
    std::string resourceKey;
    // Whole seconds.
    float themeTime = 0.0f;
    // Its own id makes the theme repeat.
    int nextThemeId = 0;
    float moveRate[kLayerCount] = {0.0f, 0.0f, 0.0f};
    bool loop[kLayerCount] = {false, false, false};

    TWLThemeData(const TWLThemeData&) = delete;
    TWLThemeData& operator=(const TWLThemeData&) = delete;

private:
    bool m_resourcesLoaded = false;
    // Each frame retained while held; null where the sheets lack one.
    std::map<int, engine::GESpriteFrame*> m_frames;
};

}  // namespace VRKLibrary
