/*
 * Hides the scene swap behind a solid colour layer. onEnter hides the incoming scene and adds a
 * transparent colour layer on top. It then runs a sequence that fades the layer in, calls
 * showInHideOut, fades the layer out and calls finish. onExit removes the layer by its tag.
 */
#include "engine/render/GETransitionFade.h"

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEFadeIn.h"
#include "engine/render/GEFadeOut.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESequence.h"

namespace engine {

GETransitionFade::GETransitionFade() : m_color{0, 0, 0, 0} {}

GETransitionFade::~GETransitionFade() = default;

GETransitionFade* GETransitionFade::create(float duration, GEScene* scene, const Color3B& color) {
    return createInitialised<GETransitionFade>([&](GETransitionFade* transition) {
        return transition->initWithDurationSceneColor(duration, scene, color);
    });
}

GETransitionFade* GETransitionFade::create(float duration, GEScene* scene) {
    return create(duration, scene, Color3B{0, 0, 0});
}

bool GETransitionFade::initWithDurationAndScene(float duration, GEScene* scene) {
    return initWithDurationSceneColor(duration, scene, Color3B{0, 0, 0});
}

bool GETransitionFade::initWithDurationSceneColor(float duration, GEScene* scene, const Color3B& color) {
    // Without a scene to fade to there is nothing to show: entering would find none.
    if (!GETransitionScene::initWithDurationAndScene(duration, scene)) {
        return false;
    }
    m_color = {color.r, color.g, color.b, 0};
    return true;
}

void GETransitionFade::onEnter() {
    GETransitionScene::onEnter();
    GELayerColor* layer = GELayerColor::create(m_color);
    // Kept hidden while the layer fades in over the outgoing scene; the midpoint callback runs
    // with the layer at full colour.
    m_inScene->setVisible(false);
    addChild(layer, kSceneFadeZOrder, kSceneFadeTag);
    // Each fade gets half the duration: a 2-second transition fades in over 1 s and out over 1 s,
    // so the swap falls exactly at the midpoint.
    const float half = m_duration / 2.0f;
    GEFiniteTimeAction* fade =
        GESequence::create(GEFadeIn::create(half),
                           GECallFunc::create(this, callfunc_selector(&GETransitionScene::showInHideOut)),
                           GEFadeOut::create(half),
                           GECallFunc::create(this, callfunc_selector(&GETransitionScene::finish)));
    layer->runAction(fade);
}

void GETransitionFade::onExit() {
    GETransitionScene::onExit();
    // With its actions: a fade cut short still runs its sequence, which holds the transition.
    removeChildByTag(kSceneFadeTag, true);
}

}  // namespace engine
