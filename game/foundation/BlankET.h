#pragma once

#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

// Base of the screens whose layout comes from a scene file: touch input on,
// a fixed step of 1/60 s, and scene-file bindings that bind nothing until a
// screen says otherwise.
class BlankET : public VRKEventTarget,
                public engine::extension::GEBMemberVariableAssigner,
                public engine::extension::GEBSelectorResolver {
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
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) override;

    void buildUI() override;
    void releaseUI() override;
};

}  // namespace VRKLibrary
