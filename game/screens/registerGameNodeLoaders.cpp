#include "registerGameNodeLoaders.h"

#include "GENodeLoaderLibrary.h"
#include "VRKLabelTTFLoader.h"
#include "VRKMenuitemImageLoader.h"
#include "VRKMenuitemImageTransparentLoader.h"

namespace VRKLibrary {

using namespace engine::extension;

void registerGameNodeLoaders(GENodeLoaderLibrary* library) {
    if (library == nullptr) {
        library = GENodeLoaderLibrary::getDefaultLibrary();
    }
    library->registerLoader("VRKMenuitemImage", VRKMenuitemImageLoader::create());
    library->registerLoader("VRKMenuitemImageTransparent", VRKMenuitemImageTransparentLoader::create());
    library->registerLoader("VRKLabelTTF", VRKLabelTTFLoader::create());
}

}  // namespace VRKLibrary
