#include "game/screens/LoadingTitle.h"

#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESprite.h"
#include "game/screens/TurningTimer.h"

namespace VRKLibrary {

namespace {

constexpr unsigned char kTimerOpacity = 127;
constexpr float kTimerScale = 0.8f;
constexpr engine::Color3B kTimerColour{100, 100, 100};

}  // namespace

bool loadLoadingTitle(engine::GEObject* owner, engine::GENode* layer) {
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(kLoadingTitleLayout, owner);
    if (root == nullptr) {
        engine::GELog("%s could not be loaded; the loading screen stays empty", kLoadingTitleLayout);
        return false;
    }
    if (layer != nullptr) {
        layer->addChild(root);
    }
    return true;
}

void addLoadingTimer(engine::GENode* guide) {
    engine::GESprite* timer = addTurningTimer(guide, engine::GENode::kInvalidTag, "the loading screen shows no timer");
    if (timer == nullptr) {
        return;
    }
    timer->setOpacity(kTimerOpacity);
    const engine::GESize area = guide->getContentSize();
    timer->setPosition(engine::GEPoint(area.width / 2.0f, area.height / 2.0f));
    timer->setColor(kTimerColour);
    timer->setScale(kTimerScale);
}

}  // namespace VRKLibrary
