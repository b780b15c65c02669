#pragma once

namespace engine::extension {

// Told when a timeline of a scene file has played to its end.
class GEBAnimationManagerDelegate {
public:
    virtual ~GEBAnimationManagerDelegate() = default;

    virtual void onSequenceFinished(const char* name) = 0;
};

}  // namespace engine::extension
