#pragma once

#include "engine/core/GESize.h"

namespace engine {
class GENode;
class GEObject;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

// One scene file read for its owner, the one way the game reads a layout:
// the file's members and callbacks bind through the owner's own assigner
// and resolver, the root goes into a parent, and a file that cannot be read
// is logged with what the owner does without it.
class SceneLayout {
public:
    // Reads the file for the owner (null: nothing binds) in a container of
    // the window's size and adds the root to the parent, when one is given.
    // A file that cannot be read gives no root and logs
    // "<file> could not be loaded; <withoutIt>".
    static SceneLayout load(const char* file, engine::GEObject* owner, engine::GENode* parent, const char* withoutIt);
    // The same in a container of the given size.
    static SceneLayout load(const char* file, engine::GEObject* owner, engine::GENode* parent, const char* withoutIt,
                            const engine::GESize& containerSize);

    // Null when the file could not be read.
    engine::GENode* root() const { return m_root; }
    // The file's timelines, null when it could not be read. Not held: what
    // keeps them past this frame retains them.
    engine::extension::GEBAnimationManager* timelines() const { return m_timelines; }

private:
    SceneLayout() = default;

    engine::GENode* m_root = nullptr;
    engine::extension::GEBAnimationManager* m_timelines = nullptr;
};

}  // namespace VRKLibrary
