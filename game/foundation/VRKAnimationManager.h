#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/foundation/VRKAnimationData.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Frame animations loaded from "_aniinfo.plist" files into named animations
// made of frames of the sprite-frame cache. Each name counts the users that
// loaded it and is dropped when the last one unloads it.
//
// The file: "name" (the names' base), "framelist" (sprite-frame names) and
// "animationlist", whose entry i defines the animation "<name><i>" with
// "FPS" (the seconds each frame shows, despite the key) and "FrameList"
// (indices into "framelist").
class VRKAnimationManager : public VRKSingleton<VRKAnimationManager> {
public:
    ~VRKAnimationManager() override;

    // Defines every animation of the file, one more use of each that exists already.
    void loadAnimations(const std::string& path);
    // One use less of every animation the file defines.
    void unloadAnimations(const std::string& path);
    // The sheet ("<sheet>.plist" without its extension) first, then the file.
    void loadAnimationsWithAtlas(const std::string& sheet, const std::string& path);
    void unloadAnimationsWithAtlas(const std::string& sheet, const std::string& path);

    // Takes the record. A new name stores it with one use; a known name gets
    // one more use and the record is destroyed, so the first frames stay.
    void addAnimation(VRKAnimationData* data, const std::string& name);
    // False for an unknown name; otherwise one use less, and the record goes at 0.
    bool releaseAnimation(const std::string& name);
    // The animation of the name, or null.
    VRKAnimationData* findAnimation(const std::string& name) const;

    std::map<std::string, std::unique_ptr<VRKAnimationData>> animations;

private:
    friend class VRKSingleton<VRKAnimationManager>;
    VRKAnimationManager() = default;
};

}  // namespace VRKLibrary
