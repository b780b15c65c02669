/*
 * Shows an item jelly's name image at half size. Engine actions on the node then grow it to full
 * size while it moves up and to the right, hold it, and fade it out. setup fixes the lifetime at
 * kLifetime and turns endless off, whatever was set before.
 */
#include "game/runner/EffectItemJellyName.h"

#include <utility>

#include "engine/core/GENode.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GEFadeOut.h"
#include "engine/render/GEMoveBy.h"
#include "engine/render/GEScaleTo.h"
#include "engine/render/GESequence.h"
#include "game/foundation/TWLAppConfig.h"

namespace VRKLibrary {

namespace {

constexpr float kStartScale = 0.5f;
constexpr float kGrowTime = 0.2f;
constexpr float kShowTime = 0.5f;
constexpr float kFadeTime = 0.5f;
constexpr unsigned char kItemJellyNameOpacity = 255;

}  // namespace

EffectItemJellyName::EffectItemJellyName(std::string image) : imageName(std::move(image)) {}

void EffectItemJellyName::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
    setOpacity(kItemJellyNameOpacity);
}

void EffectItemJellyName::setup() {
    showFrame(imageName);
    engine::GENode* node = getNode();
    node->setScale(kStartScale);
    float riseY = kRiseY;
    // The top is measured at half scale. With y 600, a scaled height of 40 and a design height of
    // 700, the top is 710, so riseY drops by 10 to 60.
    const float top = node->getPositionY() + kRiseY + node->getContentSize().height * node->getScaleY();
    const auto screenTop = static_cast<float>(TWLAppConfig::getDesignHeight());
    if (top >= screenTop) {
        riseY -= static_cast<float>(static_cast<int>(top - screenTop));
    }
    node->runAction(engine::GEMoveBy::create(kGrowTime, engine::GEPoint(kRiseX, riseY)));
    node->runAction(engine::GEScaleTo::create(kGrowTime, 1.0f));
    // The 0.2 s move and scale run alongside this sequence. The fade starts at 0.5 s and ends at
    // 1.0 s, when kLifetime runs out.
    node->runAction(engine::GESequence::create(engine::GEDelayTime::create(kShowTime), engine::GEFadeOut::create(kFadeTime)));
    endless = false;
    duration = kLifetime;
}

}  // namespace VRKLibrary
