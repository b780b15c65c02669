#pragma once

#include <string>

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GESprite;
}

namespace VRKLibrary {

// ScreenId::kHowToPlay: a modal page that explains the controls before a run,
// with Play (closes it) and a never-show box. A ticked box stores, per social
// id, that the page is not due again.
class HowToPlayEventTarget : public SceneBoundNode<VRKEventTarget> {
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
    virtual void saveNeverShow();

    void actionPlayButtonClick(engine::GEObject* sender);
    void actionNeverShowAgainClick(engine::GEObject* sender);

    bool isNeverShowTicked() const { return m_neverShow; }
    // The key for the current player's social id (empty without one).
    static std::string neverShowKey();

    engine::GESprite* m_pGESpriteNeverShowCheck = nullptr;

private:
    SceneBindingTable bindings() override;

    engine::GENode* m_root = nullptr;
    bool m_neverShow = false;
};

}  // namespace VRKLibrary
