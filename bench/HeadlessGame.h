#pragma once

#include <GLES2/gl2.h>
#include <stdlib.h>

#include <memory>

#include "bench/SilentSound.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GLRenderHooks.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKSimpleSoundManager.h"

// The game's code timed in this process, headless, on the built resources.
namespace bench {

// One headless GL view of `Width` x `Height` pixels with no depth buffer, as
// the game's, made on first use and kept to the end.
template <int Width, int Height>
engine::EAGLView* headlessGameView() {
    static std::unique_ptr<engine::EAGLView> view = [] {
        unsetenv("DISPLAY");
        std::unique_ptr<engine::EAGLView> made(engine::EAGLView::viewWithFrame(
            engine::GERect(0, 0, Width, Height), engine::kEAGLColorFormatRGBA8, 0));
        engine::GLRenderHooks::install();
        return made;
    }();
    return view.get();
}

// The built resource root looked up as the desktop game looks it up (the
// retina resources first, downloads before the bundle), with no sound played.
inline void useBuiltResources() {
    engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
    engine::ResourceDirectoryList* directories = engine::ResourceDirectoryList::getInstance();
    directories->clear();
    for (const char* directory : {"iphone_HD", "iphone_SD", "default"}) {
        directories->add(directory);
    }
    engine::GEFileUtils::setPopupNotify(false);
    engine::GEFileUtils::setFileResolver(VRKLibrary::VRKFileUtils::getInstance());
    static SilentSound silence;
    VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&silence);
}

}  // namespace bench
