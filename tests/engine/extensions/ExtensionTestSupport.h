#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GELayer.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "tests/engine/core/Finger.h"

namespace enginetest {

// A layer behind the one under test: claims every touch it is offered and
// counts them, so a test sees whether a touch got past.
class ClaimingLayer : public engine::GELayer {
public:
    bool touchBegan(engine::GETouch*, void*) override {
        ++began;
        return true;
    }

    int began = 0;
};

// A running scene on a fresh director; frames are stepped by hand with a fixed delta.
class ExtensionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director = engine::GEDirector::sharedDirector();
        // An earlier test's purge unscheduled everything, the action manager too.
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
        scene = engine::GEScene::create();
        scene->retain();
        scene->onEnter();
    }

    void TearDown() override {
        scene->onExit();
        scene->cleanup();
        scene->release();
        director->purgeDirector();
        engine::GEPoolManager::purgePoolManager();
    }

    // Scheduler (and so actions) stepped `frames` times. A newly scheduled
    // selector spends its first frame arming itself.
    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            director->getScheduler()->update(dt);
        }
    }

    engine::GEDirector* director = nullptr;
    engine::GEScene* scene = nullptr;
};

}  // namespace enginetest
