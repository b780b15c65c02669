/*
 * Builds the scrolling layers of one theme, with a black cover added last so that it draws above
 * them, and drives their alpha. scroll hands each layer the camera's travel since setPosition.
 * updateFade moves m_alpha toward m_targetAlpha, and applyAlpha puts that alpha on the layers or
 * on the cover, depending on m_fadingOut, which fadeTo sets.
 */
#include "game/course/TWLBackgroundContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GELayerColor.h"
#include "engine/core/GENode.h"
#include "engine/core/GERetained.h"
#include "game/course/TWLThemeData.h"
#include "game/foundation/TWLAppConfig.h"

namespace VRKLibrary {

namespace {

constexpr float kOpaque = 255.0f;
// Alpha per second of a fade.
constexpr float kFadeSpeed = 255.0f;

unsigned char opacityOf(float value) {
    // Truncates and clamps into 0..255: 300.7 gives 255, 12.9 gives 12, and -3 or a NaN gives 0
    // because the comparison fails.
    return static_cast<unsigned char>(value > 0.0f ? std::min(std::trunc(value), kOpaque) : 0.0f);
}

}  // namespace

TWLBackgroundContainer::TWLBackgroundContainer() { setNode(engine::GENode::create()); }

TWLBackgroundContainer::~TWLBackgroundContainer() {
    clear();
    if (engine::GENode* node = getNode()) {
        node->removeFromParent(true);
    }
}

void TWLBackgroundContainer::build(const TWLThemeData& theme) {
    m_themeId = theme.themeId;
    // Drops the old layers and cover first, so a rebuild does not stack duplicates.
    clear();
    for (int layer = 0; layer < TWLThemeData::kLayerCount; ++layer) {
        engine::GESpriteFrame* frame = theme.getFrame(TWLThemeData::kFrameBackground1 + layer);
        if (frame == nullptr) {
            continue;
        }
        auto object = std::make_unique<TWLBackgroundObject>(frame, theme.moveRate[layer], theme.loop[layer]);
        getNode()->addChild(object->getNode());
        m_layers.push_back(std::move(object));
    }
    engine::GELayerColor* cover =
        engine::GELayerColor::create(engine::Color4B{0, 0, 0, 255}, static_cast<float>(TWLAppConfig::getDesignWidth()),
                                     static_cast<float>(TWLAppConfig::getDesignHeight()));
    engine::assignRetained(m_cover, cover);
    getNode()->addChild(m_cover);
    m_fadingOut = false;
}

void TWLBackgroundContainer::clear() {
    m_layers.clear();
    if (m_cover != nullptr) {
        m_cover->removeFromParent(true);
        engine::releaseRetained(m_cover);
    }
}

void TWLBackgroundContainer::scroll(const engine::GEPoint& cameraPosition) {
    const float offset = cameraPosition.x - m_position.x;
    for (const auto& layer : m_layers) {
        layer->scroll(offset);
    }
}

void TWLBackgroundContainer::updateFade(float dt) {
    if (m_alpha < m_targetAlpha) {
        // At 255 per second, a full fade from 0 takes one second; a frame with dt 0.016 adds about
        // 4.08.
        m_alpha = std::min(m_alpha + kFadeSpeed * dt, m_targetAlpha);
    } else if (m_alpha > m_targetAlpha) {
        m_alpha = std::max(m_alpha - kFadeSpeed * dt, m_targetAlpha);
    } else {
        return;
    }
    applyAlpha();
}

void TWLBackgroundContainer::applyAlpha() {
    // While fading out, the layers stay opaque and the cover takes 255 - alpha: at alpha 200 the
    // cover is at 55, and it reaches black as alpha drops to 0. Fading in, the cover is clear and
    // the layers take alpha.
    const float layerAlpha = m_fadingOut ? kOpaque : m_alpha;
    if (m_cover != nullptr) {
        m_cover->setOpacity(m_fadingOut ? opacityOf(kOpaque - m_alpha) : 0);
    }
    for (const auto& layer : m_layers) {
        layer->setOpacity(layerAlpha);
    }
}

void TWLBackgroundContainer::setAlpha(float value) {
    m_alpha = value;
    m_targetAlpha = value;
    m_fadingOut = false;
    applyAlpha();
}

void TWLBackgroundContainer::fadeTo(float value) {
    m_targetAlpha = value;
    // A target equal to the current alpha counts as fading in.
    m_fadingOut = m_alpha > value;
    applyAlpha();
}

}  // namespace VRKLibrary
