#pragma once

namespace engine {
class GENode;
}

namespace engine::extension {

class GENodeLoader;

// Told once a node's properties and children are complete.
class GENodeLoaderListener {
public:
    virtual ~GENodeLoaderListener() = default;

    virtual void handleNodeLoaded(GENode* node, GENodeLoader* loader) = 0;
};

}  // namespace engine::extension
