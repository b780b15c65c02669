#pragma once

namespace VRKLibrary {

// Hears the other edition's start-up connect (HNLLoadingDataConnect): steps
// 0 to 5, results 6 (server state), 7 (done) and 8 (failure).
class HNLLoadingDataConnectDelegate {
public:
    virtual ~HNLLoadingDataConnectDelegate() = default;
    virtual void onLoadingStep(int number) = 0;
};

}  // namespace VRKLibrary
