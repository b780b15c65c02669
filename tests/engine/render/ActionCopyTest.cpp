/*
 * Checks that copying a started finite-time action keeps its tag and duration but not its targets,
 * and that stopping the original clears its target while keeping the original target.
 */
#include <gtest/gtest.h>

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GEFiniteTimeAction.h"

using namespace engine;

namespace {

TEST(ActionCopyTest, CopyKeepsParametersButIsNotStarted) {
    GEDirector::sharedDirector();
    GENode* node = GENode::create();
    auto* action = new GEFiniteTimeAction();
    action->setTag(5);
    action->setDuration(2.5f);
    action->startWithTarget(node);
    auto* copy = static_cast<GEFiniteTimeAction*>(action->copy());
    // copy hands back an object already owned by the caller, so it is released by hand below
    // rather than by the pool.
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.5f);
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_EQ(copy->getOriginalTarget(), nullptr);
    EXPECT_EQ(copy->reverse(), nullptr);
    action->stop();
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), node);
    copy->release();
    action->release();
    GEPoolManager::sharedPoolManager()->pop();
}

}  // namespace
