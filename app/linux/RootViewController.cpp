#include "RootViewController.h"

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}
