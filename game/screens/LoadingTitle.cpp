/*
 * Two helpers the loading screens share. One reads the title layout into a layer and reports
 * whether it read. The other puts the turning timer at the centre of a guide node and tints, fades
 * and scales it.
 */
#include "game/screens/LoadingTitle.h"

#include "engine/render/GESprite.h"
#include "game/foundation/SceneLayout.h"
#include "game/screens/TurningTimer.h"

namespace VRKLibrary {

namespace {

// 127 out of 255, so the timer shows at about half opacity.
constexpr unsigned char kTimerOpacity = 127;
constexpr float kTimerScale = 0.8f;
constexpr engine::Color3B kTimerColour{100, 100, 100};

}  // namespace

bool loadLoadingTitle(engine::GEObject* owner, engine::GENode* layer) {
    return SceneLayout::load(kLoadingTitleLayout, owner, layer, "the loading screen stays empty").root() != nullptr;
}

void addLoadingTimer(engine::GENode* guide) {
    engine::GESprite* timer = addTurningTimer(guide, engine::GENode::kInvalidTag, "the loading screen shows no timer");
    if (timer == nullptr) {
        return;
    }
    timer->setOpacity(kTimerOpacity);
    // The centre comes from the guide's content size; for example, a 200 × 100 guide puts the
    // timer at (100, 50).
    const engine::GESize area = guide->getContentSize();
    timer->setPosition(engine::GEPoint(area.width / 2.0f, area.height / 2.0f));
    timer->setColor(kTimerColour);
    timer->setScale(kTimerScale);
}

}  // namespace VRKLibrary
