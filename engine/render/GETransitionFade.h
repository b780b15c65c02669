#pragma once

#include "engine/core/GETransitionScene.h"
#include "engine/core/GETypes.h"

namespace engine {

// A full-window colour fades in over the outgoing scene, the scenes swap
// under it, and it fades out over the incoming scene.
class GETransitionFade : public GETransitionScene {
public:
    // Tag and z order of the colour layer.
    static constexpr int kSceneFadeTag = static_cast<int>(0xFADEFADEu);
    static constexpr int kSceneFadeZOrder = 2;

    GETransitionFade();
    ~GETransitionFade() override;

    static GETransitionFade* create(float duration, GEScene* scene, const Color3B& color);
    static GETransitionFade* create(float duration, GEScene* scene);

    // Black.
    bool initWithDurationAndScene(float duration, GEScene* scene) override;
    virtual bool initWithDurationSceneColor(float duration, GEScene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;

    const Color4B& getColor() const { return m_color; }

protected:
    // The alpha stays 0: the layer starts transparent.
    Color4B m_color;
};

}  // namespace engine
