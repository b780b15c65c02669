/*
 * Reads a scene file through the engine's reader with the owner as the binding target, places the
 * root under an optional parent, and returns the root with the file's timelines; a failed read is
 * logged and yields an empty layout.
 */
#include "game/foundation/SceneLayout.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"

namespace VRKLibrary {

SceneLayout SceneLayout::load(const char* file, engine::GEObject* owner, engine::GENode* parent,
                              const char* withoutIt) {
    // The short form sizes the container to the director's window.
    return load(file, owner, parent, withoutIt, engine::GEDirector::sharedDirector()->getWinSize());
}

SceneLayout SceneLayout::load(const char* file, engine::GEObject* owner, engine::GENode* parent,
                              const char* withoutIt, const engine::GESize& containerSize) {
    // The owner binds for itself; the reader needs no binder of its own. The
    // reader lives out the frame, as its timelines may.
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    SceneLayout layout;
    // Passing the owner here is what lets its assigner and resolvers answer for the file's nodes.
    layout.m_root = reader->loadFileInContainer(file, owner, containerSize, nullptr);
    if (layout.m_root == nullptr) {
        engine::GELog("%s could not be loaded; %s", file, withoutIt);
        return layout;
    }
    layout.m_timelines = reader->getAnimationManager();
    if (parent != nullptr) {
        parent->addChild(layout.m_root);
    }
    return layout;
}

}  // namespace VRKLibrary
