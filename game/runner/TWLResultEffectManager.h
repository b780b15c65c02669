#pragma once

#include "game/runner/TWLEffectManager.h"

namespace VRKLibrary {

// The result page's icons flying to its counters, from the result sheet.
class TWLResultEffectManager : public TWLEffectManager {
public:
    static constexpr const char* kSheet = "result_effect";

    static TWLResultEffectManager* sharedManager();
    static void purgeSharedManager();

    ~TWLResultEffectManager() override;

    void loadResources() override;
    void unloadResources() override;
};

}  // namespace VRKLibrary
