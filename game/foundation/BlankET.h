#pragma once

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

// Base of the screens whose layout comes from a scene file: touch input on,
// a fixed step of 1/60 s, and scene-file bindings that bind nothing until a
// screen lists its own.
class BlankET : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;

    BlankET();
    ~BlankET() override;

    // Called once by the constructor.
    virtual void initMembers();
    // Called by releaseUI: drops the nodes bound from the scene file.
    virtual void releaseMembers();
    // Reads the scene file (with this screen as owner, member assigner and
    // selector resolver) and adds its node to a layer; buildUI calls it.
    virtual void loadLayout();

    void buildUI() override;
    void releaseUI() override;

protected:
    // Empty: a screen that binds nothing leaves every name to the reader.
    SceneBindingTable bindings() override;
};

}  // namespace VRKLibrary
