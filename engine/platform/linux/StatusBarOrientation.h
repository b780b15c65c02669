#pragma once

namespace engine {

// The interface orientations, numbered as the phone platform numbers them.
enum UIInterfaceOrientation : int {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

// The orientation the application's interface is shown in. The game runs in
// landscape only, so a desktop window starts as landscape right.
UIInterfaceOrientation statusBarOrientation();
void setStatusBarOrientation(UIInterfaceOrientation orientation);

}  // namespace engine
