#pragma once

#include "tests/support/BuildPaths.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"

namespace testsupport {

// The built resource root searched as the desktop game searches it, the
// retina resources first; a missing file shows no popup.
inline void useRetinaResources() {
    engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
    engine::ResourceDirectoryList* directories = engine::ResourceDirectoryList::getInstance();
    directories->clear();
    for (const char* directory : {"iphone_HD", "iphone_SD", "default"}) {
        directories->add(directory);
    }
    engine::GEFileUtils::setPopupNotify(false);
}

}  // namespace testsupport
