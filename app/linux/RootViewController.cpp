/*
 * Allows autorotation only to the two landscape orientations.
 */
#include "app/linux/RootViewController.h"

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}
