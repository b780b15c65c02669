/*
 * Builds a dark card node of the panels' fixed size with a title label in its middle.
 */
#include "game/screens/LobbyPanelPlaceholder.h"

#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"

namespace VRKLibrary {

namespace {

// The palette's panel colour.
constexpr engine::Color4B kCardColour{43, 34, 51, 217};
constexpr float kTitleSize = 20.0f;

}  // namespace

LobbyPanelPlaceholder::LobbyPanelPlaceholder(const char* title) {
    setContentSize(engine::GESize(kWidth, kHeight));
    if (engine::GELayerColor* card = engine::GELayerColor::create(kCardColour, kWidth, kHeight)) {
        addChild(card);
    }
    if (engine::GELabelTTF* label = engine::GELabelTTF::create(title, "DejaVu Sans", kTitleSize)) {
        // The point is the card's middle: with 292 by 291 the label goes to (146, 145.5).
        label->setPosition(engine::GEPoint(kWidth / 2.0f, kHeight / 2.0f));
        addChild(label);
    }
}

}  // namespace VRKLibrary
