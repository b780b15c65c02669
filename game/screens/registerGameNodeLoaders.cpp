/*
 * Connects the class names used in the game's scene files to loader objects, so reading a file
 * builds the game's own buttons and localized labels. Each game loader comes from its create
 * function, which autoreleases it.
 */
#include "game/screens/registerGameNodeLoaders.h"

#include "engine/extensions/GELabelBMFontLoader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "game/screens/VRKLabelTTFLoader.h"
#include "game/screens/VRKMenuitemImageLoader.h"
#include "game/screens/VRKMenuitemImageTransparentLoader.h"

namespace VRKLibrary {

using namespace engine::extension;

void registerGameNodeLoaders(GENodeLoaderLibrary* library) {
    if (library == nullptr) {
        // A null library falls back to the engine's default library.
        library = GENodeLoaderLibrary::getDefaultLibrary();
    }
    library->registerLoader("VRKMenuitemImage", VRKMenuitemImageLoader::create());
    library->registerLoader("VRKMenuitemImageTransparent", VRKMenuitemImageTransparentLoader::create());
    library->registerLoader("VRKLabelTTF", VRKLabelTTFLoader::create());
    // Bitmap-font labels are never translated: a plain loader of their own.
    library->registerLoader("VRKLabelBMFont", GELabelBMFontLoader::create());
}

}  // namespace VRKLibrary
