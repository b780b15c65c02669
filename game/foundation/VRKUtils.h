#pragma once

#include <list>
#include <string>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Sprite sheets in the engine's sprite-frame cache, counted per user: a sheet
// is loaded by its first user and its frames removed when its last user goes.
class VRKUtils : public VRKSingleton<VRKUtils> {
public:
    // Loads "<sheet>.plist" into the sprite-frame cache unless a user holds it
    // already; either way one more user holds it.
    void addSpriteFrames(const std::string& sheet);
    // One user less; with none left the frames of "<sheet>.plist" leave the
    // cache (also for a sheet that no user had added).
    void removeSpriteFrames(const std::string& sheet);
    // The full path of the file as the engine's resource lookup finds it.
    std::string fullPath(const std::string& path);

    // One entry per current user of a sheet.
    std::list<std::string> loadedSheets;

private:
    friend class VRKSingleton<VRKUtils>;
    VRKUtils() = default;
};

}  // namespace VRKLibrary
