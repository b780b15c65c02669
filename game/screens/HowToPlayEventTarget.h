#pragma once

#include <string>

#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GESprite;
}

namespace VRKLibrary {

class SceneBindingTable;

// Screen 14: a modal page that explains the controls before a run, with Play
// (closes it) and a never-show box. A ticked box stores, per social id, that
// the page is not due again.
class HowToPlayEventTarget : public VRKEventTarget,
                             public engine::extension::GEBMemberVariableAssigner,
                             public engine::extension::GEBSelectorResolver {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr char kLayoutFile[] = "c_tutorial_play.gebi";
    static constexpr char kNeverShowKeyPrefix[] = "IsNeverShowHowToPlay_";

    HowToPlayEventTarget();
    ~HowToPlayEventTarget() override;

    void onFixedUpdate(float dt) override;
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;
    virtual void loadLayout();
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) override;
    virtual void saveNeverShow();

    void actionPlayButtonClick(engine::GEObject* sender);
    void actionNeverShowAgainClick(engine::GEObject* sender);

    bool isNeverShowTicked() const { return m_neverShow; }
    // The key for the current player's social id (empty without one).
    static std::string neverShowKey();

    engine::GESprite* m_pGESpriteNeverShowCheck = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    engine::GENode* m_root = nullptr;
    bool m_neverShow = false;
};

}  // namespace VRKLibrary
