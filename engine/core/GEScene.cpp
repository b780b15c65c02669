/*
 * Builds the director's root node, which ignores its anchor when placed, has a centred anchor, and
 * takes the window size when init runs.
 */
#include "engine/core/GEScene.h"

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"

namespace engine {

GEScene::GEScene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
}

GEScene::~GEScene() = default;

GEScene* GEScene::create() {
    return createInitialised<GEScene>([&](GEScene* scene) { return scene->init(); });
}

bool GEScene::init() {
    setContentSize(GEDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace engine
