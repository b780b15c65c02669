#pragma once

#include "engine/core/GEScene.h"

namespace engine {

// A scene the director runs in place of the next scene for a while: it draws
// the outgoing and the incoming scene, then replaces itself with the incoming
// one. Touches are not dispatched while it lives.
class GETransitionScene : public GEScene {
public:
    GETransitionScene();
    ~GETransitionScene() override;

    virtual bool initWithDurationAndScene(float duration, GEScene* scene);
    virtual void setSceneOrder();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;

    // The concrete transition's last step: reset both scenes and switch at
    // the next scheduler tick.
    void finish();
    void switchToNewScene(float dt);
    void showInHideOut();

    GEScene* getInScene() const { return m_pInScene; }
    GEScene* getOutScene() const { return m_pOutScene; }
    float getDuration() const { return m_fDuration; }

protected:
    GEScene* m_pInScene;
    GEScene* m_pOutScene;
    float m_fDuration;
    bool m_bIsInSceneOnTop;
    bool m_bIsSendCleanupToScene;
};

}  // namespace engine
