/*
 * Test doubles for the scene reader. Two binders record how the reader assigns named nodes and
 * resolves callback names, and a loader records what reaches its apply operations. RecordingOwner
 * acts as the owner passed to a load, and FallbackBinder acts as the reader's own assigner and
 * resolver. Together they show which one is asked first and what each returns. ProbeLoader is
 * registered under a class name in a loader library, and its records are read after the load.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GENodeLoader.h"

namespace scenetest {

// One call to an assigner: the object asked to hold the node, the member name, and the node
// itself.
struct Assignment {
    engine::GEObject* target;
    std::string member;
    engine::GENode* node;
};

// A screen-like owner: keeps named nodes (all but "declined") and resolves
// "onPlay" and "onTap".
class RecordingOwner : public engine::GEObject,
                       public engine::extension::GEBMemberVariableAssigner,
                       public engine::extension::GEBSelectorResolver {
public:
    // Records every call, then returns false for "declined" only. Returning false is what makes
    // the reader pass the name on to its own assigner.
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override {
        assignments.push_back({target, memberName->getString(), node});
        return memberName->getString() != "declined";
    }
    // Only "onPlay" resolves. Any other name returns null, which lets the reader ask its own
    // resolver.
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject*, engine::GEString* name) override {
        return name->getString() == "onPlay" ? engine::menu_selector(&RecordingOwner::onPlay) : nullptr;
    }
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject*, engine::GEString* name) override {
        return name->getString() == "onTap" ? static_cast<engine::extension::SEL_ControlHandler>(&RecordingOwner::onTap)
                                            : nullptr;
    }
    void onPlay(engine::GEObject*) { ++plays; }
    void onTap(engine::GEObject*, engine::extension::GEControlEvent event) { taps.push_back(event); }

    std::vector<Assignment> assignments;
    int plays = 0;
    std::vector<engine::extension::GEControlEvent> taps;
};

// The reader's own assigner and resolver, asked when the target declines.
class FallbackBinder : public engine::extension::GEBMemberVariableAssigner,
                       public engine::extension::GEBSelectorResolver {
public:
    // Accepts every name, so a name that reaches it is always bound.
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override {
        assignments.push_back({target, memberName->getString(), node});
        return true;
    }
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject*, engine::GEString* name) override {
        asked.push_back(name->getString());
        // Every name asked is recorded before the answer, so asked lists the fallback lookups in
        // order. Only "onShop" resolves, and it maps to RecordingOwner's onPlay.
        return name->getString() == "onShop" ? engine::menu_selector(&RecordingOwner::onPlay) : nullptr;
    }
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject*, engine::GEString* name) override {
        asked.push_back(name->getString());
        // Records the name but never resolves a control callback.
        return nullptr;
    }

    std::vector<Assignment> assignments;
    std::vector<std::string> asked;
};

// A node loader that writes down what reaches its apply operations.
class ProbeLoader : public engine::extension::GENodeLoader {
public:
    static ProbeLoader* create() {
        auto* loader = new ProbeLoader();
        loader->autorelease();
        return loader;
    }

    struct MenuCall {
        bool bound;
        engine::extension::GEBMenuBinding binding;
    };
    struct ControlCall {
        bool bound;
        engine::extension::GEBControlBinding binding;
    };

    std::vector<std::string> applied;
    std::vector<MenuCall> menuCalls;
    std::vector<ControlCall> controlCalls;

protected:
    void applyPositionProperty(engine::GENode* node, engine::GENode* parent, engine::GEString* name,
                               const engine::GEPoint& position, engine::extension::GEBReader* reader) override {
        applied.push_back(name->getString());
        // Records the name, then defers to the base loader, so positions are still applied.
        // Flagged properties show up only by their absence from applied.
        GENodeLoader::applyPositionProperty(node, parent, name, position, reader);
    }
    void applyBlockProperty(engine::GENode*, engine::GENode*, engine::GEString*,
                            engine::extension::GEBMenuBinding* binding, engine::extension::GEBReader*) override {
        // A null binding means the name did not resolve. A default-constructed binding is stored
        // in that case so that every record holds one.
        menuCalls.push_back({binding != nullptr, binding != nullptr ? *binding : engine::extension::GEBMenuBinding{}});
    }
    void applyControlBlockProperty(engine::GENode*, engine::GENode*, engine::GEString*,
                                   engine::extension::GEBControlBinding* binding,
                                   engine::extension::GEBReader*) override {
        controlCalls.push_back(
            {binding != nullptr, binding != nullptr ? *binding : engine::extension::GEBControlBinding{}});
    }
};

}  // namespace scenetest
