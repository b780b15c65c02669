/*
 * Declares the process-wide animation cache, reached through sharedAnimationCache. Its constructor
 * is private and copying is deleted, so only that accessor creates an instance.
 */
#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEAnimation;
class GEDictionary;

// The single store of named frame animations, also read from animation
// property lists.
class GEAnimationCache : public GEObject {
public:
    static GEAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    ~GEAnimationCache() override;

    bool init();
    void addAnimation(GEAnimation* animation, const char* name);
    GEAnimation* animationByName(const char* name);
    void addAnimationsWithDictionary(GEDictionary* dictionary);
    void addAnimationsWithFile(const char* plist);

    unsigned int animationCount() const;

    GEAnimationCache(const GEAnimationCache&) = delete;
    GEAnimationCache& operator=(const GEAnimationCache&) = delete;

private:
    GEAnimationCache();

    void addAnimationsFormat1(GEDictionary* animations);
    void addAnimationsFormat2(GEDictionary* animations);

    // Maps animation names to GEAnimation objects; it is created by init and released by the
    // destructor.
    GEDictionary* m_animations;
};

}  // namespace engine
