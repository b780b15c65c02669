#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GEActionInterval.h"

namespace enginetest {

// An interval action that only writes down the progress it is given, so a
// wrapper's curve or a composite's timing can be read off.
class ProgressProbe : public engine::GEActionInterval {
public:
    static ProgressProbe* create(float duration, std::vector<std::string>* log = nullptr,
                                 std::string name = "probe") {
        auto* probe = new ProgressProbe();
        probe->initWithDuration(duration);
        probe->m_log = log;
        probe->m_name = std::move(name);
        probe->autorelease();
        return probe;
    }

    void startWithTarget(engine::GENode* target) override {
        engine::GEActionInterval::startWithTarget(target);
        note("start");
    }
    void stop() override {
        note("stop");
        engine::GEActionInterval::stop();
    }
    void update(float time) override {
        updates.push_back(time);
        note("update " + std::to_string(time));
    }
    engine::GEFiniteTimeAction* reverse() override { return create(m_duration, m_log, m_name + "'"); }

    float last() const { return updates.empty() ? -1.0f : updates.back(); }

    std::vector<float> updates;

private:
    void note(const std::string& what) {
        if (m_log != nullptr) {
            m_log->push_back(m_name + " " + what);
        }
    }

    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

// A node run by its own action manager, stepped with fixed deltas.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GEDirector::sharedDirector();
        manager = new engine::GEActionManager();
        node = engine::GENode::create();
        node->retain();
    }

    void TearDown() override {
        manager->release();
        node->release();
        engine::GEPoolManager::sharedPoolManager()->pop();
    }

    void run(engine::GEAction* action) { manager->addAction(action, node, false); }

    // Whether the manager still holds the action for the node.
    bool isRunning(engine::GEAction* action) {
        action->setTag(4242);
        return manager->getActionByTag(4242, node) == action;
    }

    engine::GEActionManager* manager = nullptr;
    engine::GENode* node = nullptr;
};

}  // namespace enginetest
