#pragma once

#include "game/foundation/VRKSingleton.h"
#include "game/runner/VRKAniNameContainer.h"

namespace VRKLibrary {

// The animation names of the pet in play, codes 0 to 9; it keeps the pet's
// sheet and animations loaded.
class TWLPetAniNameContainer : public VRKAniNameContainer, public VRKSingleton<TWLPetAniNameContainer> {
public:
    static constexpr int kCodeCount = 10;
    static constexpr const char* kDefaultPet = "pet01";

    ~TWLPetAniNameContainer() override;

    void buildFormats() override;
    bool beforeNameChange(const char* newName) override;
    void afterNameChange() override;

    void setPet(const char* name) { setName(name); }

private:
    friend class VRKSingleton<TWLPetAniNameContainer>;
    // Starts with the default pet loaded.
    TWLPetAniNameContainer();
};

}  // namespace VRKLibrary
