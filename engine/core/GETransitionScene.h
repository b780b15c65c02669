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
    // Two scenes on the move: never still.
    void sketch(GEFrameSketch& sketch) override;

    // The concrete transition's last step: reset both scenes and switch at
    // the next scheduler tick.
    void finish();
    void switchToNewScene(float dt);
    void showInHideOut();

    GEScene* getInScene() const { return m_inScene; }
    GEScene* getOutScene() const { return m_outScene; }

protected:
    GEScene* m_inScene;
    GEScene* m_outScene;
    float m_duration;
    bool m_isInSceneOnTop;
    bool m_isSendCleanupToScene;
};

}  // namespace engine
