#pragma once

#include <utility>
#include <vector>

#include "engine/platform/GEApplication.h"

// The game's application object: its launch sets the game up and shows the
// first screen; in the background the director stops drawing. Exactly one
// instance exists, made before main runs.
class AppDelegate : public engine::GEApplication {
public:
    // The notice popup is offered again on every launch.
    static constexpr const char* kAlreadyShowiOS7AccountNoticeKey = "AlreadyShowiOS7AccountNotice";
    static constexpr double kAnimationInterval = 1.0 / 60.0;

    // A developer's choice of the first screen (the test chain starts at
    // ScreenId::kTestLogo), with the screens it is shown over, bottom first;
    // -1, or an id out of range, keeps the edition's own.
    static void setStartTargetId(int id, std::vector<int> shownOver = {}) {
        s_startTargetId = id;
        s_startShownOver = std::move(shownOver);
    }
    // Called with the chosen first screen once the game is set up and before
    // the screen is shown: the layer that knows the screens gives it its data.
    using StartPreparation = void (*)(int targetId);
    static void setStartPreparation(StartPreparation prepare) { s_startPreparation = prepare; }

    // Seeds rand, applies the app configuration, registers every screen and
    // runs the first one. False only when there is no GL view to draw on.
    bool applicationDidFinishLaunching() override;
    // Stops the director; where the platform leaves the music playing in the
    // background (device-platform mode 2), pauses it too.
    void applicationDidEnterBackground() override;
    // Starts the director again, and the music where it was paused above.
    void applicationWillEnterForeground() override;

private:
    static inline int s_startTargetId = -1;
    static inline std::vector<int> s_startShownOver;
    static inline StartPreparation s_startPreparation = nullptr;
};
