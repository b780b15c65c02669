#pragma once

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/foundation/BlankET.h"

namespace engine {
class GENode;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

// The loading overlay between the lobby and a run (ScreenId::kRunLoading): it
// plays the loading timeline, then replaces the shown screens with the run
// (ScreenId::kRun) and its HUD (kRunHud), and the tutorial (kTutorial) when the
// tutorial is on.
class MainGameLoadingEventTarget : public BlankET, public engine::extension::GEBAnimationManagerDelegate {
public:
    static constexpr const char* kLayoutFile = "c_loading.gebi";
    static constexpr const char* kTimeline = "play_loading";

    ~MainGameLoadingEventTarget() override;

    void loadLayout() override;
    virtual void onLoadingFinished();
    virtual void enterRun();
    void onSequenceFinished(const char* name) override;

    void buildUI() override;
    void releaseUI() override;

    bool isFinished() const { return m_finished; }

private:
    void releaseTimelines();

    engine::GENode* m_root = nullptr;
    // Retained.
    engine::extension::GEBAnimationManager* m_timelines = nullptr;
    bool m_finished = false;
};

}  // namespace VRKLibrary
