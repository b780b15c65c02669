#include "engine/core/GEScene.h"

#include "engine/core/GEDirector.h"

namespace engine {

GEScene::GEScene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
}

GEScene::~GEScene() = default;

GEScene* GEScene::create() {
    auto* scene = new GEScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GEScene::init() {
    setContentSize(GEDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace engine
