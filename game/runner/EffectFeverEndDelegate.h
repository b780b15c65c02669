#pragma once

namespace VRKLibrary {

// Told how far the change out of fever has come (steps 0 to 3).
class EffectFeverEndDelegate {
public:
    virtual ~EffectFeverEndDelegate() = default;

    virtual void onFeverEndStep(int step) = 0;
};

}  // namespace VRKLibrary
