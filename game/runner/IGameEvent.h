#pragma once

namespace VRKLibrary {

// The run screen as the runner reports run events to it.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;

    virtual void onBonusCombo(int count) = 0;
    virtual void startFever(int level) = 0;
    virtual void endFever() = 0;
    virtual void reservedEvent3() {}
    virtual void reservedEvent4() {}
    virtual void startCoinTransform() = 0;
};

}  // namespace VRKLibrary
