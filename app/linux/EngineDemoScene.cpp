/*
 * Lays out five DemoShapes scaled to the scene's content size. They are a filled backdrop behind
 * everything, red, green and yellow filled rectangles, and a skewed blue outline. The green one
 * spins and carries the yellow one as its child.
 */
#include "app/linux/EngineDemoScene.h"

#include <algorithm>

#include "app/linux/DemoShape.h"
#include "app/linux/SpinAction.h"

using namespace engine;

EngineDemoScene* EngineDemoScene::create() {
    auto* scene = new EngineDemoScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool EngineDemoScene::init() {
    if (!GEScene::init()) {
        return false;
    }
    const GESize size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    // One unit is a quarter of the shorter side, so the shapes keep their proportions on any
    // window; an 800 by 600 scene gives a unit of 150.
    const float unit = std::min(w, h) / 4.0f;

    DemoShape* backdrop = DemoShape::create(GESize(w * 0.9f, h * 0.9f), {40, 40, 90, 255}, true);
    backdrop->setPosition(w * 0.5f, h * 0.5f);
    addChild(backdrop, -1);

    DemoShape* red = DemoShape::create(GESize(unit, unit), {230, 50, 50, 255}, true);
    red->setPosition(w * 0.25f, h * 0.5f);
    addChild(red);

    DemoShape* green = DemoShape::create(GESize(unit * 1.4f, unit * 0.7f), {60, 210, 80, 255}, true);
    green->setPosition(w * 0.5f, h * 0.5f);
    green->setRotation(15.0f);
    // Z order 1 draws green above red and blue, while the backdrop's -1 keeps it beneath
    // everything.
    addChild(green, 1);
    green->runAction(SpinAction::create(45.0f));

    DemoShape* yellow = DemoShape::create(GESize(unit * 0.5f, unit * 0.5f), {250, 220, 40, 255}, true);
    // Green is 1.4 by 0.7 units, so this puts yellow's centre on the middle of green's right edge.
    yellow->setPosition(unit * 1.4f, unit * 0.35f);  // in the green shape's space: turns with it
    green->addChild(yellow);

    DemoShape* blue = DemoShape::create(GESize(unit, unit * 1.2f), {70, 140, 250, 255}, false);
    blue->setPosition(w * 0.75f, h * 0.5f);
    blue->setSkewX(20.0f);
    addChild(blue);
    return true;
}
