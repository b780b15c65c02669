#pragma once

namespace VRKLibrary {

// Told how far the change into fever has come (steps 1 to 3).
class EffectFeverEnterDelegate {
public:
    virtual ~EffectFeverEnterDelegate() = default;

    virtual void onFeverEnterStep(int step) = 0;
};

}  // namespace VRKLibrary
