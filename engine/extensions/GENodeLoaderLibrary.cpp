/*
 * Keeps a name-to-loader table that callers query with a class name to find the loader for it.
 * getDefaultLibrary lazily builds one shared instance holding the engine's fourteen built-in
 * loaders, and game code adds its own loaders through registerLoader. Each entry holds a retained
 * loader and a GEString copy of its name. removeAllLoaders, which the destructor also runs,
 * releases both before clearing the map.
 */
#include "engine/extensions/GENodeLoaderLibrary.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEBFileLoader.h"
#include "engine/extensions/GEControlButtonLoader.h"
#include "engine/extensions/GELabelBMFontLoader.h"
#include "engine/extensions/GELabelTTFLoader.h"
#include "engine/extensions/GELayerColorLoader.h"
#include "engine/extensions/GELayerGradientLoader.h"
#include "engine/extensions/GELayerLoader.h"
#include "engine/extensions/GEMenuItemImageLoader.h"
#include "engine/extensions/GEMenuLoader.h"
#include "engine/extensions/GENodeLoader.h"
#include "engine/extensions/GEParticleSystemQuadLoader.h"
#include "engine/extensions/GEScale9SpriteLoader.h"
#include "engine/extensions/GEScrollViewLoader.h"
#include "engine/extensions/GESpriteLoader.h"

namespace engine::extension {

GENodeLoaderLibrary::GENodeLoaderLibrary() = default;

GENodeLoaderLibrary::~GENodeLoaderLibrary() { removeAllLoaders(); }

GENodeLoaderLibrary* GENodeLoaderLibrary::getDefaultLibrary() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. The object is never deleted, so the pointer stays valid for the
    // whole program.
    static GENodeLoaderLibrary* library = [] {
        auto* made = new GENodeLoaderLibrary();
        made->registerDefaultLoaders();
        return made;
    }();
    return library;
}

void GENodeLoaderLibrary::registerDefaultLoaders() {
    registerLoader("GENode", GENodeLoader::create());
    registerLoader("GELayer", GELayerLoader::create());
    registerLoader("GELayerColor", GELayerColorLoader::create());
    registerLoader("GELayerGradient", GELayerGradientLoader::create());
    registerLoader("GESprite", GESpriteLoader::create());
    registerLoader("GELabelBMFont", GELabelBMFontLoader::create());
    registerLoader("GELabelTTF", GELabelTTFLoader::create());
    registerLoader("GEScale9Sprite", GEScale9SpriteLoader::create());
    registerLoader("GEScrollView", GEScrollViewLoader::create());
    registerLoader("GEBFile", GEBFileLoader::create());
    registerLoader("GEMenu", GEMenuLoader::create());
    registerLoader("GEMenuItemImage", GEMenuItemImageLoader::create());
    registerLoader("GEControlButton", GEControlButtonLoader::create());
    registerLoader("GEParticleSystemQuad", GEParticleSystemQuadLoader::create());
    // The game's own classes are registered by the game's code at start-up:
    // the engine names no game class.
}

void GENodeLoaderLibrary::registerLoader(const char* className, GENodeLoader* loader) {
    // A null name, a null loader or a name already present is ignored. In the duplicate case the
    // new loader is not retained, so the first registration wins.
    if (className == nullptr || loader == nullptr || m_loaders.count(className) != 0) {
        return;
    }
    auto* name = new GEString(className);
    // This is the library's own reference, needed because loaders such as those from
    // GEParticleSystemQuadLoader::create() come back autoreleased. It is dropped in
    // removeAllLoaders.
    loader->retain();
    m_loaders.emplace(className, Entry{name, loader});
}

GENodeLoader* GENodeLoaderLibrary::getLoader(GEString* className) {
    if (className == nullptr) {
        return nullptr;
    }
    // The lookup compares the name's std::string against the map keys exactly, so class names are
    // case-sensitive.
    auto found = m_loaders.find(className->getString());
    return found != m_loaders.end() ? found->second.loader : nullptr;
}

void GENodeLoaderLibrary::removeAllLoaders() {
    for (auto& [name, entry] : m_loaders) {
        // Releases the GEString allocated in registerLoader along with the loader it names.
        entry.name->release();
        entry.loader->release();
    }
    m_loaders.clear();
}

}  // namespace engine::extension
