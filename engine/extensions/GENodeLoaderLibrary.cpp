#include "GENodeLoaderLibrary.h"

#include "GEBFileLoader.h"
#include "GELayerColorLoader.h"
#include "GELayerLoader.h"
#include "GENodeLoader.h"
#include "GESpriteLoader.h"
#include "GEString.h"

namespace engine::extension {

GENodeLoaderLibrary::GENodeLoaderLibrary() = default;

GENodeLoaderLibrary::~GENodeLoaderLibrary() { removeAllLoaders(); }

GENodeLoaderLibrary* GENodeLoaderLibrary::getDefaultLibrary() {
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
    registerLoader("GESprite", GESpriteLoader::create());
    registerLoader("GEBFile", GEBFileLoader::create());
}

void GENodeLoaderLibrary::registerLoader(const char* className, GENodeLoader* loader) {
    if (className == nullptr || loader == nullptr || m_loaders.count(className) != 0) {
        return;
    }
    auto* name = new GEString(className);
    loader->retain();
    m_loaders.emplace(className, Entry{name, loader});
}

GENodeLoader* GENodeLoaderLibrary::getLoader(GEString* className) {
    if (className == nullptr) {
        return nullptr;
    }
    auto found = m_loaders.find(className->getString());
    return found != m_loaders.end() ? found->second.loader : nullptr;
}

void GENodeLoaderLibrary::removeAllLoaders() {
    for (auto& [name, entry] : m_loaders) {
        entry.name->release();
        entry.loader->release();
    }
    m_loaders.clear();
}

}  // namespace engine::extension
