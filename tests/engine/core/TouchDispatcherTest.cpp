#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDelegate.h"
#include "engine/core/GETouchDispatcher.h"

using namespace engine;

namespace {

// Notes every call as "<name>.<call>[:<slot ids>]" in a shared log. Targeted
// begins are claimed when `claims` is set; `onBegan` runs inside the dispatch.
class RecordingTouchDelegate : public GEObject, public GETouchDelegate {
public:
    RecordingTouchDelegate(std::string name, std::vector<std::string>* log, bool claims = true)
        : m_name(std::move(name)), m_log(log), m_claims(claims) {}

    bool touchBegan(GETouch* touch, void*) override {
        note("touchBegan", touch);
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void touchMoved(GETouch* touch, void*) override { note("touchMoved", touch); }
    void touchEnded(GETouch* touch, void*) override { note("touchEnded", touch); }
    void touchCancelled(GETouch* touch, void*) override { note("touchCancelled", touch); }

    void touchesBegan(GESet* touches, void*) override {
        note("touchesBegan", touches);
        if (onBegan) {
            onBegan();
        }
    }
    void touchesMoved(GESet* touches, void*) override { note("touchesMoved", touches); }
    void touchesEnded(GESet* touches, void*) override { note("touchesEnded", touches); }
    void touchesCancelled(GESet* touches, void*) override { note("touchesCancelled", touches); }

    std::function<void()> onBegan;

private:
    void note(const char* call, GETouch* touch) {
        m_log->push_back(m_name + "." + call + ":" + std::to_string(touch->getID()));
    }
    void note(const char* call, GESet* touches) {
        std::string ids;
        for (GEObject* object : *touches) {
            ids += std::to_string(static_cast<GETouch*>(object)->getID());
        }
        m_log->push_back(m_name + "." + call + ":" + ids);
    }

    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_claims;
};

// Takes itself off the dispatcher from inside its own end, as a menu whose
// item closes the screen it stands on.
class LeavingTouchDelegate : public RecordingTouchDelegate {
public:
    LeavingTouchDelegate(std::string name, std::vector<std::string>* log, GETouchDispatcher* dispatcher)
        : RecordingTouchDelegate(std::move(name), log), m_dispatcher(dispatcher) {}

    void touchEnded(GETouch* touch, void* event) override {
        RecordingTouchDelegate::touchEnded(touch, event);
        leave();
    }
    void touchesEnded(GESet* touches, void* event) override {
        RecordingTouchDelegate::touchesEnded(touches, event);
        leave();
    }

    bool leavesWhenEnded = false;

private:
    void leave() {
        if (leavesWhenEnded) {
            m_dispatcher->removeDelegate(this);
        }
    }

    GETouchDispatcher* m_dispatcher;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher = new GETouchDispatcher();
        ASSERT_TRUE(dispatcher->init());
    }
    void TearDown() override {
        dispatcher->release();
        for (GEObject* object : owned) {
            object->release();
        }
        GEPoolManager::purgePoolManager();
    }

    RecordingTouchDelegate* delegate(const std::string& name, bool claims = true) {
        auto* made = new RecordingTouchDelegate(name, &log, claims);
        owned.push_back(made);
        return made;
    }

    // A set of touches in slots 0..count-1; the set is released by the fixture.
    GESet* touchSet(int count) {
        auto* set = new GESet();
        // The set walks by address; keep slot order and address order the same.
        std::vector<GETouch*> touches;
        for (int slot = 0; slot < count; ++slot) {
            touches.push_back(new GETouch());
        }
        std::sort(touches.begin(), touches.end());
        for (int slot = 0; slot < count; ++slot) {
            touches[slot]->setTouchInfo(slot, 10.0f * slot, 5.0f);
            set->addObject(touches[slot]);
            touches[slot]->release();
        }
        owned.push_back(set);
        return set;
    }

    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    GETouchDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
    std::vector<GEObject*> owned;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatcherTest, TargetedHandlersAreServedByPriorityNewestFirstAmongEquals) {
    dispatcher->addTargetedDelegate(delegate("a", false), 0, false);
    dispatcher->addTargetedDelegate(delegate("b", false), 0, false);
    dispatcher->addTargetedDelegate(delegate("late", false), 10, false);
    dispatcher->addTargetedDelegate(delegate("early", false), -5, false);
    dispatcher->addStandardDelegate(delegate("s0"), 0);
    dispatcher->addStandardDelegate(delegate("s-1"), -1);

    dispatcher->touchesBegan(touchSet(1), nullptr);

    EXPECT_EQ(takeLog(), (Log{"early.touchBegan:0", "b.touchBegan:0", "a.touchBegan:0", "late.touchBegan:0",
                              "s-1.touchesBegan:0", "s0.touchesBegan:0"}));
}

TEST_F(TouchDispatcherTest, SwallowingMenuHidesItsTouchFromLayersBehindIt) {
    dispatcher->addTargetedDelegate(delegate("menu"), -128, true);
    dispatcher->addTargetedDelegate(delegate("lower"), 0, true);
    dispatcher->addStandardDelegate(delegate("layer"), 0);

    GESet* one = touchSet(1);
    dispatcher->touchesBegan(one, nullptr);
    dispatcher->touchesMoved(one, nullptr);
    dispatcher->touchesEnded(one, nullptr);
    // The swallowed touch never reaches the lower handler, and the layer gets no
    // empty set at all.
    EXPECT_EQ(takeLog(), (Log{"menu.touchBegan:0", "menu.touchMoved:0", "menu.touchEnded:0"}));
    // The menu's claim ended with the touch: a late move is nobody's claim.
    dispatcher->touchesMoved(one, nullptr);
    EXPECT_EQ(takeLog(), (Log{"layer.touchesMoved:0"}));
    // The caller's set is left whole.
    EXPECT_EQ(one->count(), 1u);
}

TEST_F(TouchDispatcherTest, OnlyUnclaimedTouchesReachStandardHandlers) {
    int offers = 0;
    // Claims the first touch offered and refuses the second, like a menu that
    // is already tracking a finger.
    class FirstOnly : public RecordingTouchDelegate {
    public:
        FirstOnly(std::vector<std::string>* log, int* offers) : RecordingTouchDelegate("menu", log), m_offers(offers) {}
        bool touchBegan(GETouch* touch, void* event) override {
            RecordingTouchDelegate::touchBegan(touch, event);
            return (*m_offers)++ == 0;
        }

    private:
        int* m_offers;
    };
    auto* firstOnly = new FirstOnly(&log, &offers);
    owned.push_back(firstOnly);
    dispatcher->addTargetedDelegate(firstOnly, -128, true);
    dispatcher->addStandardDelegate(delegate("layer"), 0);

    GESet* two = touchSet(2);
    dispatcher->touchesBegan(two, nullptr);
    dispatcher->touchesEnded(two, nullptr);

    EXPECT_EQ(takeLog(), (Log{"menu.touchBegan:0", "menu.touchBegan:1", "layer.touchesBegan:1",
                              "menu.touchEnded:0", "layer.touchesEnded:1"}));
    EXPECT_EQ(two->count(), 2u);
}

TEST_F(TouchDispatcherTest, NonSwallowingHandlersShareAClaimedTouchUntilItEnds) {
    dispatcher->addTargetedDelegate(delegate("first"), -128, false);
    dispatcher->addTargetedDelegate(delegate("second"), 0, false);
    dispatcher->addStandardDelegate(delegate("layer"), 0);

    GESet* one = touchSet(1);
    dispatcher->touchesBegan(one, nullptr);
    dispatcher->touchesMoved(one, nullptr);
    dispatcher->touchesCancelled(one, nullptr);
    // The claim is over: a stray move reaches only the standard handler.
    dispatcher->touchesMoved(one, nullptr);

    EXPECT_EQ(takeLog(), (Log{"first.touchBegan:0", "second.touchBegan:0", "layer.touchesBegan:0",
                              "first.touchMoved:0", "second.touchMoved:0", "layer.touchesMoved:0",
                              "first.touchCancelled:0", "second.touchCancelled:0", "layer.touchesCancelled:0",
                              "layer.touchesMoved:0"}));
}

TEST_F(TouchDispatcherTest, RefusedTouchGoesOnToTheNextTargetedHandler) {
    dispatcher->addTargetedDelegate(delegate("refuses", false), -128, true);
    dispatcher->addTargetedDelegate(delegate("claims"), 0, true);

    GESet* one = touchSet(1);
    dispatcher->touchesBegan(one, nullptr);
    dispatcher->touchesEnded(one, nullptr);

    EXPECT_EQ(takeLog(), (Log{"refuses.touchBegan:0", "claims.touchBegan:0", "claims.touchEnded:0"}));
}

TEST_F(TouchDispatcherTest, WithOnlyStandardHandlersEveryTouchArrives) {
    dispatcher->addStandardDelegate(delegate("layer"), 0);
    dispatcher->touchesBegan(touchSet(3), nullptr);
    EXPECT_EQ(takeLog(), (Log{"layer.touchesBegan:012"}));
}

// Registration changes made from inside a callback, and what the lists hold
// once the dispatch is over (checked with a second began).
struct DeferredCase {
    const char* name;
    bool registeredBefore;
    std::function<void(GETouchDispatcher*, GETouchDelegate*)> duringDispatch;
    Log secondDispatch;
};

TEST_F(TouchDispatcherTest, ChangesFromInsideADispatchWaitUntilItEnds) {
    const std::vector<DeferredCase> cases = {
        {"add", false, [](GETouchDispatcher* d, GETouchDelegate* x) { d->addTargetedDelegate(x, -10, false); },
         {"x.touchBegan:0", "trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"remove", true, [](GETouchDispatcher* d, GETouchDelegate* x) { d->removeDelegate(x); },
         {"trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"remove then add back at another priority keeps the old one", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->removeDelegate(x);
             d->addTargetedDelegate(x, -10, false);
         },
         {"trigger.touchBegan:0", "x.touchBegan:0", "tail.touchBegan:0"}},
        {"add then remove an unregistered one", false,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->addTargetedDelegate(x, -10, false);
             d->removeDelegate(x);
         },
         {"trigger.touchBegan:0", "tail.touchBegan:0"}},
        // However the calls come, the last one decides: a layer suspended
        // and restored within one press ends as its mark says.
        {"add then remove a registered one", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->addTargetedDelegate(x, -10, false);
             d->removeDelegate(x);
         },
         {"trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"remove twice, then add back", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->removeDelegate(x);
             d->removeDelegate(x);
             d->addTargetedDelegate(x, -10, false);
         },
         {"trigger.touchBegan:0", "x.touchBegan:0", "tail.touchBegan:0"}},
        {"remove an unregistered one, then add it", false,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->removeDelegate(x);
             d->addTargetedDelegate(x, -10, false);
         },
         {"x.touchBegan:0", "trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"remove, add back, remove", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->removeDelegate(x);
             d->addTargetedDelegate(x, -10, false);
             d->removeDelegate(x);
         },
         {"trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"add twice at two priorities, then remove once", false,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->addTargetedDelegate(x, -10, false);
             d->addTargetedDelegate(x, 10, false);
             d->removeDelegate(x);
         },
         {"trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"remove all, including what was queued", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->addStandardDelegate(x, 5);
             d->removeAllDelegates();
         },
         {}},
    };
    for (const DeferredCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dispatcher->init());
        auto* trigger = delegate("trigger", false);
        auto* x = delegate("x", false);
        auto* tail = delegate("tail", false);
        dispatcher->addTargetedDelegate(trigger, 0, false);
        if (c.registeredBefore) {
            dispatcher->addTargetedDelegate(x, 1, false);
        }
        dispatcher->addTargetedDelegate(tail, 2, false);
        bool fired = false;
        trigger->onBegan = [&] {
            if (!fired) {
                fired = true;
                c.duringDispatch(dispatcher, x);
            }
        };

        GESet* one = touchSet(1);
        dispatcher->touchesBegan(one, nullptr);
        // Inside the dispatch nothing changed yet.
        Log first = c.registeredBefore ? Log{"trigger.touchBegan:0", "x.touchBegan:0", "tail.touchBegan:0"}
                                       : Log{"trigger.touchBegan:0", "tail.touchBegan:0"};
        EXPECT_EQ(takeLog(), first);

        dispatcher->touchesBegan(one, nullptr);
        EXPECT_EQ(takeLog(), c.secondDispatch);
        trigger->onBegan = nullptr;
    }
}

TEST_F(TouchDispatcherTest, StandardHandlerAddedDuringDispatchJoinsAfterward) {
    auto* layer = delegate("layer");
    auto* late = delegate("late");
    layer->onBegan = [&] { dispatcher->addStandardDelegate(late, -1); };
    dispatcher->addStandardDelegate(layer, 0);

    GESet* one = touchSet(1);
    dispatcher->touchesBegan(one, nullptr);
    EXPECT_EQ(takeLog(), (Log{"layer.touchesBegan:0"}));
    layer->onBegan = nullptr;
    dispatcher->touchesBegan(one, nullptr);
    EXPECT_EQ(takeLog(), (Log{"late.touchesBegan:0", "layer.touchesBegan:0"}));
}

TEST_F(TouchDispatcherTest, ADelegateIsRegisteredOnceWithItsFirstPriority) {
    auto* twice = delegate("twice", false);
    dispatcher->addTargetedDelegate(delegate("middle", false), 0, false);
    dispatcher->addTargetedDelegate(twice, 5, false);
    dispatcher->addTargetedDelegate(twice, -5, false);

    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_EQ(takeLog(), (Log{"middle.touchBegan:0", "twice.touchBegan:0"}));

    dispatcher->removeDelegate(twice);
    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_EQ(takeLog(), (Log{"middle.touchBegan:0"}));
}

TEST_F(TouchDispatcherTest, RegistrationKeepsTheDelegateAliveUntilRemoved) {
    auto* layer = delegate("layer");
    const unsigned int base = layer->retainCount();
    dispatcher->addStandardDelegate(layer, 0);
    dispatcher->addTargetedDelegate(layer, 0, true);
    GEPoolManager::sharedPoolManager()->pop();  // drop the handlers' autorelease references
    EXPECT_EQ(layer->retainCount(), base + 2);

    // One removal takes the delegate out of both lists.
    dispatcher->removeDelegate(layer);
    EXPECT_EQ(layer->retainCount(), base);
    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, RemoveAllOutsideADispatchEmptiesBothLists) {
    auto* layer = delegate("layer");
    auto* menu = delegate("menu");
    const unsigned int base = layer->retainCount();
    dispatcher->addStandardDelegate(layer, 0);
    dispatcher->addTargetedDelegate(menu, -128, true);
    dispatcher->removeAllDelegates();
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(layer->retainCount(), base);
    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, SwitchedOffDropsWholeEventsButTouchesThatEndAreCancelledForTheirFollowers) {
    auto* layer = delegate("layer");
    dispatcher->addStandardDelegate(layer, 0);
    GESet* onLayer = touchSet(1);
    dispatcher->touchesBegan(onLayer, nullptr);
    auto* menu = delegate("menu");
    dispatcher->addTargetedDelegate(menu, -128, true);
    GESet* onMenu = touchSet(1);
    dispatcher->touchesBegan(onMenu, nullptr);
    GESet* elsewhere = touchSet(1);
    takeLog();

    dispatcher->setDispatchEvents(false);
    dispatcher->touchesBegan(elsewhere, nullptr);
    dispatcher->touchesMoved(onMenu, nullptr);
    dispatcher->touchesMoved(onLayer, nullptr);
    EXPECT_TRUE(takeLog().empty());
    // A transition lets nothing act, but a finger lifted meanwhile is over for
    // whoever followed it.
    dispatcher->touchesEnded(onMenu, nullptr);
    dispatcher->touchesCancelled(onLayer, nullptr);
    dispatcher->touchesEnded(elsewhere, nullptr);
    EXPECT_EQ(takeLog(), (Log{"menu.touchCancelled:0", "layer.touchesCancelled:0"}));

    dispatcher->setDispatchEvents(true);
    dispatcher->touchesMoved(onMenu, nullptr);
    EXPECT_EQ(takeLog(), (Log{"layer.touchesMoved:0"})) << "the menu's claim is over";
}

// What a delegate hears of the touches it follows when it leaves the
// dispatcher: they are cancelled, once, unless they are ending in the very
// call it leaves from.
TEST_F(TouchDispatcherTest, ADelegateThatLeavesWhileFollowingTouchesHearsThemCancelledOnce) {
    enum class Leaves { OutsideADispatch, WhenAnotherFingerBegins, InItsOwnEnd };
    struct Case {
        const char* name;
        bool targeted;
        Leaves leaves;
        Log heard;
    };
    const std::vector<Case> cases = {
        {"targeted, outside a dispatch", true, Leaves::OutsideADispatch, {"x.touchCancelled:0"}},
        {"standard, outside a dispatch", false, Leaves::OutsideADispatch, {"x.touchesCancelled:0"}},
        // The other finger's handler takes it off while the dispatch runs: the
        // cancel comes at once, and what it takes up in the rest of the
        // dispatch is cancelled when the dispatch is over.
        {"targeted, by another handler", true, Leaves::WhenAnotherFingerBegins,
         {"trigger.touchBegan:1", "x.touchCancelled:0", "x.touchBegan:1", "x.touchCancelled:1"}},
        {"standard, by another handler", false, Leaves::WhenAnotherFingerBegins,
         {"trigger.touchBegan:1", "x.touchesCancelled:0", "x.touchesBegan:1", "x.touchesCancelled:1"}},
        {"targeted, in its own end", true, Leaves::InItsOwnEnd, {"x.touchEnded:0"}},
        {"standard, in its own end", false, Leaves::InItsOwnEnd, {"x.touchesEnded:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dispatcher->init());
        auto* x = new LeavingTouchDelegate("x", &log, dispatcher);
        owned.push_back(x);
        if (c.targeted) {
            dispatcher->addTargetedDelegate(x, 0, false);
        } else {
            dispatcher->addStandardDelegate(x, 0);
        }
        auto* trigger = delegate("trigger", false);
        dispatcher->addTargetedDelegate(trigger, -1, false);
        GESet* held = touchSet(1);
        dispatcher->touchesBegan(held, nullptr);
        takeLog();

        switch (c.leaves) {
            case Leaves::OutsideADispatch:
                dispatcher->removeDelegate(x);
                break;
            case Leaves::WhenAnotherFingerBegins: {
                trigger->onBegan = [&] { dispatcher->removeDelegate(x); };
                GESet* other = touchSet(2);
                other->removeObject(*other->begin());
                dispatcher->touchesBegan(other, nullptr);
                trigger->onBegan = nullptr;
                break;
            }
            case Leaves::InItsOwnEnd:
                x->leavesWhenEnded = true;
                dispatcher->touchesEnded(held, nullptr);
                break;
        }
        EXPECT_EQ(takeLog(), c.heard);
        // Gone for good: the held finger's end reaches it no more.
        dispatcher->touchesEnded(held, nullptr);
        dispatcher->touchesBegan(touchSet(1), nullptr);
        EXPECT_EQ(takeLog(), (Log{"trigger.touchBegan:0"}));
    }
}

TEST_F(TouchDispatcherTest, EmptyEndReachesNobodyAndNullDelegatesAreIgnored) {
    dispatcher->addTargetedDelegate(nullptr, 0, true);
    dispatcher->addStandardDelegate(nullptr, 0);
    dispatcher->removeDelegate(nullptr);
    dispatcher->addStandardDelegate(delegate("layer"), 0);
    dispatcher->addTargetedDelegate(delegate("menu"), 0, false);

    GESet* empty = touchSet(0);
    dispatcher->touchesEnded(empty, nullptr);
    EXPECT_TRUE(log.empty());
}

}  // namespace
