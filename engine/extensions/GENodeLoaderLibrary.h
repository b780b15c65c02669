#pragma once

#include <map>
#include <string>

#include "engine/core/GEObject.h"

namespace engine {
class GEString;
}

namespace engine::extension {

class GENodeLoader;

// The loaders of a scene file's class names, ordered by name.
class GENodeLoaderLibrary : public GEObject {
public:
    GENodeLoaderLibrary();
    ~GENodeLoaderLibrary() override;

    // Made and filled with the engine's loaders on first use; never destroyed.
    static GENodeLoaderLibrary* getDefaultLibrary();

    void registerDefaultLoaders();
    // A name already present keeps its loader.
    void registerLoader(const char* className, GENodeLoader* loader);
    // Null when the name is not registered.
    GENodeLoader* getLoader(GEString* className);
    void removeAllLoaders();

    GENodeLoaderLibrary(const GENodeLoaderLibrary&) = delete;
    GENodeLoaderLibrary& operator=(const GENodeLoaderLibrary&) = delete;

private:
    struct Entry {
        GEString* name;
        GENodeLoader* loader;
    };
    std::map<std::string, Entry> m_loaders;
};

}  // namespace engine::extension
