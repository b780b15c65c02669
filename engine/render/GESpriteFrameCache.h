#pragma once

#include <set>
#include <string>

#include "engine/core/GEObject.h"

namespace engine {

class GEDictionary;
class GESpriteFrame;
class GETexture2D;

// The single registry of sprite frames by name, filled from sprite-sheet
// property lists.
class GESpriteFrameCache : public GEObject {
public:
    static GESpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    ~GESpriteFrameCache() override;

    void addSpriteFramesWithFile(const char* plist);
    void addSpriteFramesWithDictionary(GEDictionary* dictionary, GETexture2D* texture);
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(GEDictionary* dictionary);
    // The frame of that name, or of the name an alias stands for; null otherwise.
    GESpriteFrame* spriteFrameByName(const char* name);

    unsigned int frameCount() const;
    bool isFileLoaded(const char* plist) const;

    GESpriteFrameCache(const GESpriteFrameCache&) = delete;
    GESpriteFrameCache& operator=(const GESpriteFrameCache&) = delete;

private:
    GESpriteFrameCache();

    GEDictionary* m_spriteFrames;
    GEDictionary* m_spriteFramesAliases;
    std::set<std::string> m_loadedFileNames;
};

}  // namespace engine
