#pragma once

namespace engine {
class EAGLView;
}

// Interface orientations of the platform.
enum UIInterfaceOrientation {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

// The view controller of the game's window: landscape only, no status bar.
class RootViewController {
public:
    // The landscape mask: left and right.
    static constexpr unsigned int kSupportedOrientations = 24;

    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    unsigned int supportedInterfaceOrientations() const { return kSupportedOrientations; }
    bool shouldAutorotate() const { return true; }
    bool prefersStatusBarHidden() const { return true; }

    void setWantsFullScreenLayout(bool wants) { m_wantsFullScreenLayout = wants; }
    bool wantsFullScreenLayout() const { return m_wantsFullScreenLayout; }

    // The GL view; not owned.
    engine::EAGLView* view() const { return m_view; }
    void setView(engine::EAGLView* view) { m_view = view; }

private:
    engine::EAGLView* m_view = nullptr;
    bool m_wantsFullScreenLayout = false;
};
