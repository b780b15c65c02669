#pragma once

namespace VRKLibrary {

class VRKStateMain;

// A state of a state machine. States are shared: one global instance per
// state class, told which machine it works for on every call.
class VRKState {
public:
    explicit VRKState(int stateId);
    virtual ~VRKState();

    // Each does nothing unless a state overrides it.
    virtual void enter(VRKStateMain* owner);
    virtual void exit(VRKStateMain* owner);
    virtual void execute(VRKStateMain* owner, float dt);
    // The machine was asked to change to this state; nothing by default.
    virtual void onRequested(VRKStateMain* owner);

    int getStateId() const { return m_nStateId; }

    VRKState(const VRKState&) = delete;
    VRKState& operator=(const VRKState&) = delete;

private:
    int m_nStateId;
};

}  // namespace VRKLibrary
