#pragma once

#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kTestLogo: the maker's logo fades in, plays its three frames and
// fades out (1.4 s in all), then the resource fork opens. The head of a test
// chain: the developer's start option shows it.
class T_LogoEventTarget : public VRKEventTarget {
public:
    static constexpr const char* kSheet = "crv_logo";
    static constexpr float kStepSeconds = 0.2f;

    T_LogoEventTarget();
    ~T_LogoEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void onLogoFinished();

private:
    // Belongs to the world layer while the screen is shown.
    engine::GESprite* m_logoSprite = nullptr;
};

}  // namespace VRKLibrary
