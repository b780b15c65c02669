/*
 * Tests the keypad dispatcher and handler only through the layer's retain count. Each registration
 * or handler should hold one reference. The autorelease pool is drained before counting, so pooled
 * references do not hide that. TearDown purges the pool manager so nothing pooled carries into
 * later tests.
 */
#include <gtest/gtest.h>

#include "engine/core/GEKeypadDelegate.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GEKeypadHandler.h"
#include "engine/core/GEPoolManager.h"

using namespace engine;

namespace {

class KeypadLayer : public GEObject, public GEKeypadDelegate {
public:
    void backKeyPressed() override { ++backPresses; }
    void menuKeyPressed() override { ++menuPresses; }
    int backPresses = 0;
    int menuPresses = 0;
};

class KeypadDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override { GEPoolManager::purgePoolManager(); }

    // Drops the handlers' autorelease references so only registrations count.
    static void drainPool() { GEPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(KeypadDispatcherTest, EachAdditionIsOneRegistrationHoldingTheLayer) {
    auto* dispatcher = new GEKeypadDispatcher();
    auto* layer = new KeypadLayer();
    auto* other = new KeypadLayer();
    const unsigned int base = layer->retainCount();

    dispatcher->addDelegate(layer);
    dispatcher->addDelegate(other);
    // Adding the same layer twice makes two registrations, as the count of base + 2 shows.
    dispatcher->addDelegate(layer);
    drainPool();
    EXPECT_EQ(layer->retainCount(), base + 2);

    // Each removal drops one registration, so two removals bring the layer back to its base count.
    dispatcher->removeDelegate(layer);
    EXPECT_EQ(layer->retainCount(), base + 1);
    dispatcher->removeDelegate(layer);
    EXPECT_EQ(layer->retainCount(), base);
    // Nothing left to remove: no change, no crash.
    dispatcher->removeDelegate(layer);
    dispatcher->removeDelegate(nullptr);
    dispatcher->addDelegate(nullptr);
    EXPECT_EQ(layer->retainCount(), base);
    EXPECT_EQ(other->retainCount(), base + 1);

    // There are no back or menu keys to deliver.
    EXPECT_EQ(layer->backPresses + layer->menuPresses, 0);

    // The dispatcher lets go of what is still registered when it goes.
    dispatcher->release();
    EXPECT_EQ(other->retainCount(), base);
    layer->release();
    other->release();
}

TEST_F(KeypadDispatcherTest, HandlerHoldsItsDelegateForItsLifetime) {
    auto* layer = new KeypadLayer();
    const unsigned int base = layer->retainCount();
    GEKeypadHandler* handler = GEKeypadHandler::create(layer);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getDelegate(), layer);
    // The handler adds one reference to the layer. Once the pool is drained the count falls back
    // to base, so the handler and its hold go with the pool.
    EXPECT_EQ(layer->retainCount(), base + 1);
    drainPool();
    EXPECT_EQ(layer->retainCount(), base);
    layer->release();
}

}  // namespace
