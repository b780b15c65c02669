#pragma once

namespace VRKLibrary {

// Hears the steps and the result of the start-up login and data flow
// (TWLLoadingDataConnect): 1 to 3 steps, 4 to 6 results.
class TWLLoadingDataConnectDelegate {
public:
    virtual ~TWLLoadingDataConnectDelegate() = default;
    virtual void onLoadingStep(int number) = 0;
};

}  // namespace VRKLibrary
