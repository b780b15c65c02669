/*
 * Stacks three layers with fixed colours on the scene's content size. A full blue colour layer at
 * z -1 is the background, and a red layer half as wide and half as high is left at its default
 * position. A gradient covers the upper half.
 */
#include "app/linux/LayerDemoScene.h"

#include "engine/render/GELayerColor.h"
#include "engine/render/GELayerGradient.h"

using namespace engine;

LayerDemoScene* LayerDemoScene::create() {
    auto* scene = new LayerDemoScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool LayerDemoScene::init() {
    if (!GEScene::init()) {
        return false;
    }
    const GESize size = getContentSize();
    const float w = size.width;
    const float h = size.height;

    addChild(GELayerColor::create(Color4B{20, 40, 160, 255}), -1);

    GELayerColor* quarter = GELayerColor::create(Color4B{230, 40, 40, 255}, w / 2.0f, h / 2.0f);
    addChild(quarter);

    // An 800 by 600 scene gets a red 400 by 300 layer and an 800 by 300 gradient starting at y
    // 300; the vector (1, 0) runs the gradient along x.
    GELayerGradient* gradient =
        GELayerGradient::create(Color4B{255, 255, 0, 255}, Color4B{0, 255, 255, 255}, GEPoint(1.0f, 0.0f));
    gradient->setContentSize(GESize(w, h / 2.0f));
    gradient->setPosition(0.0f, h / 2.0f);
    addChild(gradient);
    return true;
}
