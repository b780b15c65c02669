#pragma once

#include <memory>
#include <vector>

#include "engine/core/GEPoint.h"
#include "game/course/TWLBackgroundObject.h"
#include "game/foundation/VRKObject.h"

namespace engine {
class GELayerColor;
}

namespace VRKLibrary {

class TWLThemeData;

// The background layers of one theme under a black cover the size of the
// screen. Fading in shows the layers more and more; fading out keeps them
// whole and raises the cover, so the picture darkens to black.
class TWLBackgroundContainer : public VRKObject {
public:
    TWLBackgroundContainer();
    // Takes its node off its parent.
    ~TWLBackgroundContainer() override;

    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}

    // The theme's layers 1 to 3 (a layer without a frame is left out), then the cover.
    void build(const TWLThemeData& theme);
    void clear();
    // The camera position at which the theme's scrolling starts.
    void setPosition(const engine::GEPoint& point) { m_position = point; }
    void scroll(const engine::GEPoint& cameraPosition);
    // Moves alpha toward its target at 255 per second.
    void updateFade(float dt);
    void applyAlpha();
    void setAlpha(float value);
    void fadeTo(float value);

    int getThemeId() const { return m_themeId; }
    const engine::GEPoint& getPosition() const { return m_position; }
    float getAlpha() const { return m_alpha; }
    bool isFadingOut() const { return m_fadingOut; }
    engine::GELayerColor* getCover() const { return m_cover; }
    const std::vector<std::unique_ptr<TWLBackgroundObject>>& getLayers() const { return m_layers; }

private:
    int m_themeId = 0;
    engine::GEPoint m_position;
    // 0 to 255.
    float m_alpha = 0.0f;
    float m_targetAlpha = 0.0f;
    bool m_fadingOut = false;
    std::vector<std::unique_ptr<TWLBackgroundObject>> m_layers;
    // Retained while built.
    engine::GELayerColor* m_cover = nullptr;
};

}  // namespace VRKLibrary
