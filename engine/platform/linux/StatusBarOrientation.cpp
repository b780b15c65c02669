/*
 * Keeps one file-local interface orientation, starting at landscape right, which the setter
 * replaces and the getter returns.
 */
#include "engine/platform/linux/StatusBarOrientation.h"

namespace engine {

namespace {
UIInterfaceOrientation s_orientation = UIInterfaceOrientationLandscapeRight;
}  // namespace

UIInterfaceOrientation statusBarOrientation() {
    return s_orientation;
}

void setStatusBarOrientation(UIInterfaceOrientation orientation) {
    s_orientation = orientation;
}

}  // namespace engine
