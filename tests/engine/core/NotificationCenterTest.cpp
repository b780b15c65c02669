/*
 * Tests the shared notification center's observer bookkeeping and the observer object itself. An
 * observer is keyed by target and name, so duplicate registrations collapse, removal drops only an
 * exact match, and purging the singleton gives an empty center on the next access. The fixture
 * purges both singletons after every test, so counts never carry over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GENotificationCenter.h"
#include "engine/core/GEPoolManager.h"

using namespace engine;

namespace {

class Listener : public GEObject {
public:
    // Never called here; it only supplies a member function to pass as the observer's selector.
    void onEvent(GEObject*) {}
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // After these purges, the next center() call in any test builds a new, empty center.
    void TearDown() override {
        GENotificationCenter::purgeNotificationCenter();
        GEPoolManager::purgePoolManager();
    }
    GENotificationCenter* center() { return GENotificationCenter::sharedNotificationCenter(); }
    SEL_CallFuncO handler() { return static_cast<SEL_CallFuncO>(&Listener::onEvent); }

    Listener first;
    Listener second;
};

TEST_F(NotificationCenterTest, OneObserverPerTargetAndName) {
    center()->addObserver(&first, handler(), "event_come_to_foreground", nullptr);
    // Same target and same name with a different object is still the observer from the line
    // before, so the count stays at 1.
    center()->addObserver(&first, handler(), "event_come_to_foreground", &second);
    EXPECT_EQ(center()->observerCount(), 1u);

    // Another name or another target is another observer; names compare by bytes.
    const std::string sameNameElsewhere = "event_come_to_foreground";
    center()->addObserver(&second, handler(), sameNameElsewhere.c_str(), nullptr);
    center()->addObserver(&first, handler(), "event_come_to_background", nullptr);
    EXPECT_EQ(center()->observerCount(), 3u);
    // Repeating the second target's registration is ignored, even though the name comes from a
    // std::string buffer rather than a literal.
    center()->addObserver(&second, handler(), sameNameElsewhere.c_str(), nullptr);
    EXPECT_EQ(center()->observerCount(), 3u);
}

TEST_F(NotificationCenterTest, RemovesOnlyTheMatchingObserver) {
    center()->addObserver(&first, handler(), "event_come_to_foreground", nullptr);
    center()->addObserver(&second, handler(), "event_come_to_foreground", nullptr);

    center()->removeObserver(&first, "never_added");
    center()->removeObserver(&first, "event_come_to_background");
    // Unknown names, a name this target never used and null arguments all remove nothing.
    center()->removeObserver(nullptr, nullptr);
    EXPECT_EQ(center()->observerCount(), 2u);

    center()->removeObserver(&first, "event_come_to_foreground");
    EXPECT_EQ(center()->observerCount(), 1u);
    // Removed observers can register again.
    center()->addObserver(&first, handler(), "event_come_to_foreground", nullptr);
    EXPECT_EQ(center()->observerCount(), 2u);
}

TEST_F(NotificationCenterTest, PurgeStartsAFreshCentre) {
    center()->addObserver(&first, handler(), "event_come_to_foreground", nullptr);
    GENotificationCenter::purgeNotificationCenter();
    EXPECT_EQ(center()->observerCount(), 0u);
    center()->addObserver(&first, handler(), "event_come_to_foreground", nullptr);
    EXPECT_EQ(center()->observerCount(), 1u);
}

TEST(NotificationObserver, KeepsItsOwnCopyOfTheName) {
    Listener target;
    Listener object;
    std::string name = "event_come_to_background";
    auto* observer = new GENotificationObserver(&target, static_cast<SEL_CallFuncO>(&Listener::onEvent),
                                                name.c_str(), &object);
    // Overwriting the source buffer shows the observer read the name into storage of its own.
    name.assign("overwritten");
    EXPECT_STREQ(observer->getName(), "event_come_to_background");
    EXPECT_EQ(observer->getTarget(), &target);
    EXPECT_EQ(observer->getObject(), &object);
    EXPECT_EQ(observer->getSelector(), static_cast<SEL_CallFuncO>(&Listener::onEvent));
    // Target and object are not retained.
    EXPECT_EQ(target.retainCount(), 1u);
    EXPECT_EQ(object.retainCount(), 1u);
    // The observer was made with new and starts with one reference, which this release gives back.
    observer->release();
}

}  // namespace
