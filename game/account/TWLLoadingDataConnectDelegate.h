#pragma once

namespace VRKLibrary {

// Told the steps and the result of the login and loading flow.
class TWLLoadingDataConnectDelegate {
public:
    // Results: 4 stopped at the server state (maintenance or an update), 5
    // done, 6 failed or offline play; steps 1 to 3 come before them.
    static constexpr int kStepServerState = 4;
    static constexpr int kStepDone = 5;
    static constexpr int kStepFailed = 6;

    virtual ~TWLLoadingDataConnectDelegate() = default;
    virtual void onLoadingStep(int number) = 0;
};

}  // namespace VRKLibrary
