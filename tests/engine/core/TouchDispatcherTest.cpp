/*
 * Checks the order and delivery rules of GETouchDispatcher. RecordingTouchDelegate writes every
 * callback as a line into the fixture's shared log, so each test drives began, moved, ended or
 * cancelled through the dispatcher and compares the taken log with expected lines. Hooks on the
 * delegates (onBegan, onCall) let a test change registrations, release owners or dispatch again
 * from inside a callback, which is where most cases live. The fixture owns the delegates and sets
 * it makes and releases them at teardown; loops that reuse the dispatcher call init again at the
 * start of each case.
 */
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
// begins are claimed when `claims` is set; `onBegan` runs inside the dispatch,
// and `onCall` after every call is noted, with the call's name.
class RecordingTouchDelegate : public GEObject, public GETouchDelegate {
public:
    // The log is borrowed, not owned: it points at the fixture's vector, which outlives every
    // delegate. claims defaults to true, so a targeted registration takes the touch unless a test
    // asks otherwise.
    RecordingTouchDelegate(std::string name, std::vector<std::string>* log, bool claims = true)
        : m_name(std::move(name)), m_log(log), m_claims(claims) {}

    // The return value decides whether a targeted handler claims the touch; onBegan runs after the
    // line is logged, so anything it causes shows up after this began.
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

    // Standard handlers return nothing, so claims plays no part here; onBegan fires from both
    // kinds of began so one hook serves either registration.
    void touchesBegan(GESet* touches, void*) override {
        note("touchesBegan", touches);
        if (onBegan) {
            onBegan();
        }
    }
    void touchesMoved(GESet* touches, void*) override { note("touchesMoved", touches); }
    void touchesEnded(GESet* touches, void*) override { note("touchesEnded", touches); }
    void touchesCancelled(GESet* touches, void*) override { note("touchesCancelled", touches); }

    // Both hooks usually capture a test's locals by reference, which is why the tests set them
    // back to nullptr before those locals go away.
    std::function<void()> onBegan;
    std::function<void(const std::string& call)> onCall;

private:
    void note(const char* call, GETouch* touch) { noted(call, std::to_string(touch->getID())); }
    // Ids are joined with no separator in the set's walking order, so slots 0, 1 and 2 log as 012;
    // touchSet keeps that order equal to slot order.
    void note(const char* call, GESet* touches) {
        std::string ids;
        for (GEObject* object : *touches) {
            ids += std::to_string(static_cast<GETouch*>(object)->getID());
        }
        noted(call, ids);
    }
    // onCall runs after push_back and gets only the bare call name, e.g. touchBegan, so hooks
    // match on the callback and the log already holds its line when the hook acts.
    void noted(const char* call, const std::string& ids) {
        m_log->push_back(m_name + "." + call + ":" + ids);
        if (onCall) {
            onCall(call);
        }
    }

    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_claims;
};

// Takes itself off the dispatcher from inside its own end, as a menu whose
// item closes the screen it stands on.
class LeavingTouchDelegate : public RecordingTouchDelegate {
public:
    // The base constructor's claims default is kept, so this delegate always claims a targeted
    // touch.
    LeavingTouchDelegate(std::string name, std::vector<std::string>* log, GETouchDispatcher* dispatcher)
        : RecordingTouchDelegate(std::move(name), log), m_dispatcher(dispatcher) {}

    // The end is logged through the base first, so it is recorded before the removal and anything
    // the removal triggers.
    void touchEnded(GETouch* touch, void* event) override {
        RecordingTouchDelegate::touchEnded(touch, event);
        leave();
    }
    void touchesEnded(GESet* touches, void* event) override {
        RecordingTouchDelegate::touchesEnded(touches, event);
        leave();
    }

    // Off by default, so a LeavingTouchDelegate acts as a plain recorder until a case turns
    // leaving on.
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
    // An ASSERT inside SetUp stops the test before its body runs on a dispatcher whose init
    // failed.
    void SetUp() override {
        dispatcher = new GETouchDispatcher();
        ASSERT_TRUE(dispatcher->init());
    }
    // Each object in owned got one reference from new and gives it up here; purging the pool
    // afterwards drops any autoreleased references still pending, so nothing outlives the test.
    void TearDown() override {
        dispatcher->release();
        for (GEObject* object : owned) {
            object->release();
        }
        GEPoolManager::purgePoolManager();
    }

    // Every call makes a new delegate, even for a repeated name; the fixture keeps the reference
    // from new until TearDown.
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
        // Sorting the pointers gives the lowest address to slot 0, so for three touches the slots
        // 0, 1 and 2 follow ascending addresses.
        std::sort(touches.begin(), touches.end());
        for (int slot = 0; slot < count; ++slot) {
            // The slot becomes the id that note logs, so log lines name touches by slot number.
            touches[slot]->setTouchInfo(slot, 10.0f * slot, 5.0f);
            set->addObject(touches[slot]);
            // The reference from new is dropped once the set has the touch, leaving the set to
            // keep it for the rest of the test.
            touches[slot]->release();
        }
        owned.push_back(set);
        return set;
    }

    // Swapping leaves log empty, so each expectation sees only the calls since the previous take.
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    GETouchDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
    // One reference each, released in TearDown.
    std::vector<GEObject*> owned;
};

using Log = std::vector<std::string>;

// Expected: targeted handlers by ascending priority (early at -5, then 0, then late at 10), with b
// before a because it was added later at the same priority, then standard ones by priority, s-1
// before s0. Every targeted handler refuses, so the touch goes on to the standard list.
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

    // menu at -128 comes before lower at 0, claims and swallows, so lower is never offered the
    // touch and the layer, left with nothing, is not called.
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
    // Counts the began offers so FirstOnly can refuse from the second one on.
    int offers = 0;
    // Claims the first touch offered and refuses the second, like a menu that
    // is already tracking a finger.
    class FirstOnly : public RecordingTouchDelegate {
    public:
        FirstOnly(std::vector<std::string>* log, int* offers) : RecordingTouchDelegate("menu", log), m_offers(offers) {}
        bool touchBegan(GETouch* touch, void* event) override {
            RecordingTouchDelegate::touchBegan(touch, event);
            // Post-increment compares the old count: the first offer sees 0 and claims, the second
            // sees 1 and refuses.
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

    // Touch 0 is claimed and swallowed by the menu; touch 1 is refused and is the only one the
    // layer gets, at began and at end alike, while the caller's set keeps both.
    EXPECT_EQ(takeLog(), (Log{"menu.touchBegan:0", "menu.touchBegan:1", "layer.touchesBegan:1",
                              "menu.touchEnded:0", "layer.touchesEnded:1"}));
    EXPECT_EQ(two->count(), 2u);
}

TEST_F(TouchDispatcherTest, NonSwallowingHandlersShareAClaimedTouchUntilItEnds) {
    // first and second both claim without swallowing, so the touch goes to both and still reaches
    // the layer; the cancel closes both claims.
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
    // refuses comes first at -128 but returns false, so the touch moves on to claims, and the
    // refusing handler is not told of the end.
    dispatcher->addTargetedDelegate(delegate("refuses", false), -128, true);
    dispatcher->addTargetedDelegate(delegate("claims"), 0, true);

    GESet* one = touchSet(1);
    dispatcher->touchesBegan(one, nullptr);
    dispatcher->touchesEnded(one, nullptr);

    EXPECT_EQ(takeLog(), (Log{"refuses.touchBegan:0", "claims.touchBegan:0", "claims.touchEnded:0"}));
}

TEST_F(TouchDispatcherTest, WithOnlyStandardHandlersEveryTouchArrives) {
    dispatcher->addStandardDelegate(delegate("layer"), 0);
    // With no targeted handlers nothing is claimed, so all three touches reach the layer in one
    // call, logged as 012.
    dispatcher->touchesBegan(touchSet(3), nullptr);
    EXPECT_EQ(takeLog(), (Log{"layer.touchesBegan:012"}));
}

// Registration changes made from inside a callback, and what the lists hold
// once the dispatch is over (checked with a second began). A delegate whose
// removal was asked is offered nothing more of the dispatch.
struct DeferredCase {
    const char* name;
    // Whether x is registered at priority 1 before the dispatch starts.
    bool registeredBefore;
    // Run once from trigger's began, with the dispatcher and x.
    std::function<void(GETouchDispatcher*, GETouchDelegate*)> duringDispatch;
    // Expected log of a second began once the first dispatch is over.
    Log secondDispatch;
    // Set when the calls remove a registered x, which then misses its own began in the first
    // dispatch.
    bool leftDuringDispatch = false;
};

// Each case builds trigger at 0, x at 1 if registered and tail at 2, so x added at -10 comes
// first. For example "add twice at two priorities, then remove once" ends with x gone, because the
// removal is the last call.
TEST_F(TouchDispatcherTest, ChangesFromInsideADispatchWaitUntilItEnds) {
    const std::vector<DeferredCase> cases = {
        {"add", false, [](GETouchDispatcher* d, GETouchDelegate* x) { d->addTargetedDelegate(x, -10, false); },
         {"x.touchBegan:0", "trigger.touchBegan:0", "tail.touchBegan:0"}},
        {"remove", true, [](GETouchDispatcher* d, GETouchDelegate* x) { d->removeDelegate(x); },
         {"trigger.touchBegan:0", "tail.touchBegan:0"}, true},
        {"remove then add back at another priority takes the new one", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->removeDelegate(x);
             d->addTargetedDelegate(x, -10, false);
         },
         {"x.touchBegan:0", "trigger.touchBegan:0", "tail.touchBegan:0"}, true},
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
         {"trigger.touchBegan:0", "tail.touchBegan:0"}, true},
        {"remove twice, then add back", true,
         [](GETouchDispatcher* d, GETouchDelegate* x) {
             d->removeDelegate(x);
             d->removeDelegate(x);
             d->addTargetedDelegate(x, -10, false);
         },
         {"x.touchBegan:0", "trigger.touchBegan:0", "tail.touchBegan:0"}, true},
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
         {"trigger.touchBegan:0", "tail.touchBegan:0"}, true},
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
        // Each case expects only its own three delegates to be heard, so this relies on init
        // starting from empty lists again.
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
        // fired makes the calls run only in the first dispatch; the second began then shows where
        // they left x.
        trigger->onBegan = [&] {
            if (!fired) {
                fired = true;
                c.duringDispatch(dispatcher, x);
            }
        };

        // The same set is dispatched twice, each time as a began.
        GESet* one = touchSet(1);
        dispatcher->touchesBegan(one, nullptr);
        // Inside the dispatch nothing changed yet, but for a delegate on its way out.
        Log first = c.registeredBefore && !c.leftDuringDispatch
                        ? Log{"trigger.touchBegan:0", "x.touchBegan:0", "tail.touchBegan:0"}
                        : Log{"trigger.touchBegan:0", "tail.touchBegan:0"};
        EXPECT_EQ(takeLog(), first);

        dispatcher->touchesBegan(one, nullptr);
        EXPECT_EQ(takeLog(), c.secondDispatch);
        // The hook captures c and fired from this loop pass; clearing it keeps later cases from
        // calling into them.
        trigger->onBegan = nullptr;
    }
}

TEST_F(TouchDispatcherTest, StandardHandlerAddedDuringDispatchJoinsAfterward) {
    auto* layer = delegate("layer");
    auto* late = delegate("late");
    // layer adds late at -1 from its own began; the first dispatch reaches only layer, and the
    // second serves late first because -1 sorts before 0.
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
    // This second add at -5 is ignored: twice keeps priority 5 and so stays after middle at 0, and
    // one removal takes it off.
    dispatcher->addTargetedDelegate(twice, -5, false);

    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_EQ(takeLog(), (Log{"middle.touchBegan:0", "twice.touchBegan:0"}));

    dispatcher->removeDelegate(twice);
    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_EQ(takeLog(), (Log{"middle.touchBegan:0"}));
}

TEST_F(TouchDispatcherTest, RegistrationKeepsTheDelegateAliveUntilRemoved) {
    auto* layer = delegate("layer");
    // base is read before registering so the check counts only what the two lists add.
    const unsigned int base = layer->retainCount();
    dispatcher->addStandardDelegate(layer, 0);
    dispatcher->addTargetedDelegate(layer, 0, true);
    GEPoolManager::sharedPoolManager()->pop();  // drop the handlers' autorelease references
    // Two more: one reference per list the delegate sits in.
    EXPECT_EQ(layer->retainCount(), base + 2);

    // One removal takes the delegate out of both lists.
    dispatcher->removeDelegate(layer);
    EXPECT_EQ(layer->retainCount(), base);
    dispatcher->touchesBegan(touchSet(1), nullptr);
    // layer sat in both lists; an empty log shows neither kept it.
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, RemoveAllOutsideADispatchEmptiesBothLists) {
    auto* layer = delegate("layer");
    auto* menu = delegate("menu");
    const unsigned int base = layer->retainCount();
    dispatcher->addStandardDelegate(layer, 0);
    dispatcher->addTargetedDelegate(menu, -128, true);
    dispatcher->removeAllDelegates();
    // The pool is drained before counting, so the count reflects the lists alone, which removeAll
    // has emptied.
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(layer->retainCount(), base);
    dispatcher->touchesBegan(touchSet(1), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatcherTest, SwitchedOffDropsWholeEventsButTouchesThatEndAreCancelledForTheirFollowers) {
    auto* layer = delegate("layer");
    dispatcher->addStandardDelegate(layer, 0);
    // onLayer begins while only the layer is registered, so the layer follows it; onMenu begins
    // after the menu joins at -128 and is swallowed, so only the menu follows it; elsewhere is not
    // dispatched before switching off.
    GESet* onLayer = touchSet(1);
    dispatcher->touchesBegan(onLayer, nullptr);
    auto* menu = delegate("menu");
    dispatcher->addTargetedDelegate(menu, -128, true);
    GESet* onMenu = touchSet(1);
    dispatcher->touchesBegan(onMenu, nullptr);
    GESet* elsewhere = touchSet(1);
    // Drops the setup's lines.
    takeLog();

    dispatcher->setDispatchEvents(false);
    // With dispatch off, this began and the two moves are expected to reach nobody.
    dispatcher->touchesBegan(elsewhere, nullptr);
    dispatcher->touchesMoved(onMenu, nullptr);
    dispatcher->touchesMoved(onLayer, nullptr);
    EXPECT_TRUE(takeLog().empty());
    // A transition lets nothing act, but a finger lifted meanwhile is over for
    // whoever followed it.
    dispatcher->touchesEnded(onMenu, nullptr);
    dispatcher->touchesCancelled(onLayer, nullptr);
    dispatcher->touchesEnded(elsewhere, nullptr);
    // elsewhere had no follower, so its end produces no line.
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
        // cancel comes at once, and the rest of the dispatch passes it by.
        {"targeted, by another handler", true, Leaves::WhenAnotherFingerBegins,
         {"trigger.touchBegan:1", "x.touchCancelled:0"}},
        {"standard, by another handler", false, Leaves::WhenAnotherFingerBegins,
         {"trigger.touchBegan:1", "x.touchesCancelled:0"}},
        {"targeted, in its own end", true, Leaves::InItsOwnEnd, {"x.touchEnded:0"}},
        {"standard, in its own end", false, Leaves::InItsOwnEnd, {"x.touchesEnded:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dispatcher->init());
        // x claims without swallowing and is the one that leaves; trigger at -1 comes before it
        // and refuses.
        auto* x = new LeavingTouchDelegate("x", &log, dispatcher);
        owned.push_back(x);
        if (c.targeted) {
            dispatcher->addTargetedDelegate(x, 0, false);
        } else {
            dispatcher->addStandardDelegate(x, 0);
        }
        auto* trigger = delegate("trigger", false);
        dispatcher->addTargetedDelegate(trigger, -1, false);
        // held, slot 0, is followed by x from this began on.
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
                // Dropping the set's first touch, slot 0 by address order, leaves a new finger
                // with id 1, distinct from held.
                other->removeObject(*other->begin());
                dispatcher->touchesBegan(other, nullptr);
                trigger->onBegan = nullptr;
                break;
            }
            case Leaves::InItsOwnEnd:
                x->leavesWhenEnded = true;
                // x removes itself inside its own end, so it hears the end rather than a cancel.
                dispatcher->touchesEnded(held, nullptr);
                break;
        }
        EXPECT_EQ(takeLog(), c.heard);
        // Gone for good: the held finger's end reaches it no more.
        dispatcher->touchesEnded(held, nullptr);
        // Only trigger is left, so the new finger's began logs just the trigger.
        dispatcher->touchesBegan(touchSet(1), nullptr);
        EXPECT_EQ(takeLog(), (Log{"trigger.touchBegan:0"}));
    }
}

// However registration calls come from inside callbacks (a dispatch's began,
// moved, ended or cancelled, or the cancel that a removal tells), the delegate
// ends as the same calls made one after another would leave it: the last call
// decides whether it stays, and an add after a removal brings the priority it
// asks. Whenever the calls come, a delegate told that a touch was cancelled
// hears no more of it, also when it is back before the touch ends.
TEST_F(TouchDispatcherTest, RegistrationCallsFromAnyCallbackEndAsTheSameCallsOneAfterAnother) {
    // Where the registration calls are made: inside the trigger's callback of that kind, from x's
    // own cancel set off by the first removal, or by the test between the began and the move.
    enum class From {
        Began,
        Moved,
        Ended,
        Cancelled,
        TheCancelOfItsRemoval,
        BetweenDispatches,
        TheCancelOfARemovalBetweenDispatches
    };
    // One registration step: a removal when adds is false, otherwise an add at priority.
    struct Call {
        bool adds;
        int priority;
    };
    const Call remove{false, 0};
    auto add = [](int priority) { return Call{true, priority}; };
    // A marker for not registered; servedInOrder leaves x out when endsAt equals it.
    constexpr int kGone = 1000;
    struct Calls {
        const char* name;
        std::vector<Call> calls;
        int endsAt;  // the priority it is left with, or kGone
    };
    // Registered at 5 to begin with.
    const std::vector<Calls> orders = {
        {"remove", {remove}, kGone},
        {"remove, add back", {remove, add(-10)}, -10},
        {"remove, add back, remove", {remove, add(-10), remove}, kGone},
        {"remove, add back twice", {remove, add(-10), add(10)}, -10},
        {"remove twice, add back", {remove, remove, add(10)}, 10},
        {"remove, add back, remove, add back", {remove, add(-10), remove, add(10)}, 10},
        {"add while registered", {add(-10)}, 5},
        {"add while registered, remove", {add(-10), remove}, kGone},
    };
    // The second field names the trigger's callback that starts the calls; an empty name means the
    // test makes them itself.
    const std::vector<std::pair<From, std::string>> places = {
        {From::Began, "touchBegan"},
        {From::Moved, "touchMoved"},
        {From::Ended, "touchEnded"},
        {From::Cancelled, "touchCancelled"},
        // Removed from the trigger's move; the rest from inside its cancel.
        {From::TheCancelOfItsRemoval, "touchMoved"},
        // While the finger is down, between its began and its move.
        {From::BetweenDispatches, ""},
        // Removed there; the rest from inside its cancel.
        {From::TheCancelOfARemovalBetweenDispatches, ""},
    };
    // Who hears a new finger's began, in order, with x where it ended.
    auto servedInOrder = [](bool targeted, int x) {
        // Mirrors the registrations below; sorting the pairs orders by priority, and no priorities
        // tie, since x only takes -10, 5 or 10.
        std::vector<std::pair<int, std::string>> targetedHandlers = {{-20, "trigger"}, {0, "ta"}, {7, "tb"}};
        std::vector<std::pair<int, std::string>> standardHandlers = {{0, "sa"}, {7, "sb"}};
        if (x != kGone) {
            (targeted ? targetedHandlers : standardHandlers).emplace_back(x, "x");
        }
        // Targeted lines first, then standard; e.g. a targeted x at -10 gives trigger, x, ta, tb,
        // sa, sb.
        Log order;
        for (auto* handlers : {&targetedHandlers, &standardHandlers}) {
            std::sort(handlers->begin(), handlers->end());
            for (const auto& handler : *handlers) {
                order.push_back(handler.second + (handlers == &targetedHandlers ? ".touchBegan:0" : ".touchesBegan:0"));
            }
        }
        return order;
    };
    for (const bool targeted : {true, false}) {
        for (const auto& place : places) {
            const From from = place.first;
            const std::string& triggerCall = place.second;
            for (const Calls& c : orders) {
                const bool fromTheCancel =
                    from == From::TheCancelOfItsRemoval || from == From::TheCancelOfARemovalBetweenDispatches;
                // A cancel only follows a removal, so orders that start with an add are skipped
                // when the rest must come from x's cancel.
                if (fromTheCancel && c.calls.front().adds) {
                    continue;
                }
                SCOPED_TRACE(std::string(targeted ? "targeted, " : "standard, ") + c.name +
                             (triggerCall.empty() ? ", between dispatches" : ", from the trigger's " + triggerCall) +
                             (fromTheCancel ? " and x's cancel" : ""));
                ASSERT_TRUE(dispatcher->init());
                // trigger, ta, tb and x all claim without swallowing, so the finger also reaches
                // the standard list.
                auto* trigger = delegate("trigger");
                dispatcher->addTargetedDelegate(trigger, -20, false);
                dispatcher->addTargetedDelegate(delegate("ta"), 0, false);
                dispatcher->addTargetedDelegate(delegate("tb"), 7, false);
                dispatcher->addStandardDelegate(delegate("sa"), 0);
                dispatcher->addStandardDelegate(delegate("sb"), 7);
                auto* x = delegate("x");
                auto call = [&](const Call& step) {
                    if (!step.adds) {
                        dispatcher->removeDelegate(x);
                    } else if (targeted) {
                        dispatcher->addTargetedDelegate(x, step.priority, false);
                    } else {
                        dispatcher->addStandardDelegate(x, step.priority);
                    }
                };
                auto callFrom = [&](size_t first) {
                    for (size_t i = first; i < c.calls.size(); ++i) {
                        call(c.calls[i]);
                    }
                };
                // x starts at 5, behind trigger at -20, so its began comes after the trigger's.
                call(add(5));
                bool called = false;
                bool cancelHeard = false;
                // Runs once; with fromTheCancel only the first call, a removal, is made here, and
                // x's hook makes the rest when it first hears a cancel.
                auto callAll = [&] {
                    called = true;
                    if (!fromTheCancel) {
                        callFrom(0);
                        return;
                    }
                    x->onCall = [&](const std::string& xHeard) {
                        if (!cancelHeard && xHeard.find("Cancelled") != std::string::npos) {
                            cancelHeard = true;
                            callFrom(1);
                        }
                    };
                    call(c.calls.front());
                };
                // Matches the trigger's call by name; for the between-dispatches places the name
                // is empty and never matches, so the test calls callAll itself.
                trigger->onCall = [&](const std::string& heard) {
                    if (!called && heard == triggerCall) {
                        callAll();
                    }
                };

                GESet* finger = touchSet(1);
                dispatcher->touchesBegan(finger, nullptr);
                if (triggerCall.empty()) {
                    callAll();
                }
                dispatcher->touchesMoved(finger, nullptr);
                // Only the Cancelled place cancels the finger; every other place ends it.
                if (from == From::Cancelled) {
                    dispatcher->touchesCancelled(finger, nullptr);
                } else {
                    dispatcher->touchesEnded(finger, nullptr);
                }
                EXPECT_TRUE(called);
                EXPECT_EQ(cancelHeard, fromTheCancel);
                // Keeps only x's lines, whose order the checks below examine.
                Log heardByX;
                for (const std::string& line : takeLog()) {
                    if (line.rfind("x.", 0) == 0) {
                        heardByX.push_back(line);
                    }
                }
                // It follows the finger from its began on, so a removal after
                // that tells it the finger was cancelled, and that is the last
                // it hears of the finger.
                const bool removed =
                    std::any_of(c.calls.begin(), c.calls.end(), [](const Call& step) { return !step.adds; });
                // The Cancelled place always tells x of a cancel; otherwise only a removal does,
                // and not from Began, where the removal comes in the trigger's began before x is
                // offered the finger, so x follows nothing.
                const bool toldCancelled = from == From::Cancelled || (removed && from != From::Began);
                auto cancelled = std::find_if(heardByX.begin(), heardByX.end(), [](const std::string& line) {
                    return line.find("Cancelled") != std::string::npos;
                });
                EXPECT_EQ(cancelled != heardByX.end(), toldCancelled);
                if (cancelled != heardByX.end()) {
                    EXPECT_EQ(cancelled + 1, heardByX.end()) << "heard more of a touch it was told was cancelled";
                }

                // A fresh began checks where x ended up against servedInOrder.
                dispatcher->touchesBegan(touchSet(1), nullptr);
                EXPECT_EQ(takeLog(), servedInOrder(targeted, c.endsAt));
                // Both hooks capture this case's locals by reference.
                trigger->onCall = nullptr;
                x->onCall = nullptr;
            }
        }
    }
}

// A delegate may go with its owner as soon as it leaves the dispatcher (a
// screen that closes, by a press on itself or by another one): it hears the
// touches it follows cancelled while the remover is still there, and nothing
// after, neither in the rest of that dispatch nor once it is over; when the
// owner lets go of it, the dispatcher holds nothing of it. Under the address
// sanitizer any late call reads freed memory.
TEST_F(TouchDispatcherTest, ADelegateThatLeftIsNeverCalledAgain) {
    enum Phase { Began, Moved, Ended };
    struct Case {
        // byItself: x closes from its own callback, otherwise the trigger does; phase picks the
        // callback of that kind.
        const char* name;
        bool targeted;
        bool byItself;
        Phase phase;
        Log heardByX;
    };
    // E.g. "targeted, itself on ended": x closes in the end of touch 0, so touch 1, which it also
    // followed, comes to it as a cancel.
    const std::vector<Case> cases = {
        {"targeted, itself on began", true, true, Began, {"x.touchBegan:0"}},
        {"targeted, itself on moved", true, true, Moved,
         {"x.touchBegan:0", "x.touchBegan:1", "x.touchMoved:0", "x.touchCancelled:0", "x.touchCancelled:1"}},
        {"targeted, itself on ended", true, true, Ended,
         {"x.touchBegan:0", "x.touchBegan:1", "x.touchMoved:0", "x.touchMoved:1", "x.touchEnded:0",
          "x.touchCancelled:1"}},
        {"targeted, by another on began", true, false, Began, {}},
        {"targeted, by another on moved", true, false, Moved,
         {"x.touchBegan:0", "x.touchBegan:1", "x.touchCancelled:0", "x.touchCancelled:1"}},
        {"targeted, by another on ended", true, false, Ended,
         {"x.touchBegan:0", "x.touchBegan:1", "x.touchMoved:0", "x.touchMoved:1", "x.touchCancelled:0",
          "x.touchCancelled:1"}},
        {"standard, itself on began", false, true, Began, {"x.touchesBegan:01", "x.touchesCancelled:01"}},
        {"standard, itself on moved", false, true, Moved,
         {"x.touchesBegan:01", "x.touchesMoved:01", "x.touchesCancelled:01"}},
        {"standard, itself on ended", false, true, Ended,
         {"x.touchesBegan:01", "x.touchesMoved:01", "x.touchesEnded:01"}},
        {"standard, by another on began", false, false, Began, {}},
        {"standard, by another on moved", false, false, Moved, {"x.touchesBegan:01", "x.touchesCancelled:01"}},
        {"standard, by another on ended", false, false, Ended,
         {"x.touchesBegan:01", "x.touchesMoved:01", "x.touchesCancelled:01"}},
    };
    const char* const targetedCalls[] = {"touchBegan", "touchMoved", "touchEnded"};
    const char* const standardCalls[] = {"touchesBegan", "touchesMoved", "touchesEnded"};
    // Stands for the owner; reading open after the delete is what the sanitizer reports.
    struct Screen {
        bool open = true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dispatcher->init());
        auto* trigger = delegate("trigger");
        dispatcher->addTargetedDelegate(trigger, -1, false);
        // Owned here, not by the fixture: it is let go in the middle.
        auto* x = new RecordingTouchDelegate("x", &log);
        if (c.targeted) {
            dispatcher->addTargetedDelegate(x, 0, false);
        } else {
            dispatcher->addStandardDelegate(x, 0);
        }
        auto* screen = new Screen();
        bool closed = false;
        // Removes x, deletes its owner and marks the moment in the log, so the order of lines
        // shows what came after.
        auto close = [&] {
            dispatcher->removeDelegate(x);
            delete screen;
            closed = true;
            log.push_back("screen closed");
        };
        // By itself the name is x's own call for the phase, e.g. touchesMoved for a standard x; by
        // another it is the trigger's call, which is always targeted.
        const std::string closesOn = c.byItself ? (c.targeted ? targetedCalls : standardCalls)[c.phase]
                                                : targetedCalls[c.phase];
        // screen is captured by value, the pointer only, so a call after close reads the deleted
        // Screen; closed stops a second close.
        x->onCall = [&, screen](const std::string& call) {
            EXPECT_TRUE(screen->open) << call;
            if (c.byItself && !closed && call == closesOn) {
                close();
            }
        };
        trigger->onCall = [&](const std::string& call) {
            if (!c.byItself && !closed && call == closesOn) {
                close();
            }
        };

        // Two fingers, ids 0 and 1, so the cases show which one the close interrupts.
        GESet* fingers = touchSet(2);
        dispatcher->touchesBegan(fingers, nullptr);
        // Moved adds a move, Ended a move and an end.
        if (c.phase >= Moved) {
            dispatcher->touchesMoved(fingers, nullptr);
        }
        if (c.phase == Ended) {
            dispatcher->touchesEnded(fingers, nullptr);
        }
        ASSERT_TRUE(closed);
        const Log heard = takeLog();
        // Every x line must come before this marker; the ASSERT above guarantees the marker is
        // present.
        const auto closedAt = std::find(heard.begin(), heard.end(), "screen closed");
        Log heardByX;
        for (auto line = heard.begin(); line != heard.end(); ++line) {
            if (line->rfind("x.", 0) == 0) {
                EXPECT_LT(line, closedAt) << *line << " came after the screen closed";
                heardByX.push_back(*line);
            }
        }
        EXPECT_EQ(heardByX, c.heardByX);

        // After pop only the reference from new should remain, so the release below frees x.
        GEPoolManager::sharedPoolManager()->pop();  // the handlers' autorelease references
        EXPECT_EQ(x->retainCount(), 1u) << "the dispatcher still holds it";
        x->release();
        // The fingers go on and a new one comes: nothing is left to call it.
        if (c.phase != Ended) {
            dispatcher->touchesMoved(fingers, nullptr);
            dispatcher->touchesEnded(fingers, nullptr);
        }
        dispatcher->touchesBegan(touchSet(1), nullptr);
        trigger->onCall = nullptr;
        // Every remaining line must come from the trigger; rfind from 0 checks the prefix.
        for (const std::string& line : takeLog()) {
            EXPECT_EQ(line.rfind("trigger.", 0), 0u) << line;
        }
    }
}

// A callback may dispatch touches itself (a cancel of its own, a transition
// that ends a finger). Whatever is asked afterwards in the dispatch around
// it still waits for that one to end: a delegate taken off there and let go
// by its owner is held until the outer walk is past it, and never called
// again. Under the address sanitizer any early release reads freed memory.
TEST_F(TouchDispatcherTest, ADispatchFromInsideACallbackLeavesChangesToTheOutermost) {
    // Says when it goes.
    class OwnedTouchDelegate : public RecordingTouchDelegate {
    public:
        // Sets *gone in its destructor, so the test sees when the last reference goes.
        OwnedTouchDelegate(std::vector<std::string>* log, bool* gone) : RecordingTouchDelegate("x", log), m_gone(gone) {}
        ~OwnedTouchDelegate() override { *m_gone = true; }

    private:
        bool* m_gone;
    };
    struct Entry {
        const char* name;
        // Dispatches the other finger from inside the trigger's callback.
        std::function<void(GETouchDispatcher*, GESet*)> dispatch;
    };
    const std::vector<Entry> entries = {
        {"began", [](GETouchDispatcher* d, GESet* other) { d->touchesBegan(other, nullptr); }},
        {"moved", [](GETouchDispatcher* d, GESet* other) { d->touchesMoved(other, nullptr); }},
        {"ended", [](GETouchDispatcher* d, GESet* other) { d->touchesEnded(other, nullptr); }},
        {"cancelled", [](GETouchDispatcher* d, GESet* other) { d->touchesCancelled(other, nullptr); }},
        {"ended while switched off",
         [](GETouchDispatcher* d, GESet* other) {
             // Switched back on right after, so the outer dispatch and the cleanup run with
             // dispatch on.
             d->setDispatchEvents(false);
             d->touchesEnded(other, nullptr);
             d->setDispatchEvents(true);
         }},
    };
    enum Phase { Began, Moved };
    for (const Entry& entry : entries) {
        for (const bool targeted : {true, false}) {
            for (const Phase phase : {Began, Moved}) {
                SCOPED_TRACE(std::string("a dispatch of another finger's ") + entry.name + " from the trigger's " +
                             (phase == Began ? "began" : "move") + (targeted ? ", targeted" : ", standard"));
                ASSERT_TRUE(dispatcher->init());
                auto* trigger = delegate("trigger");
                auto* closer = delegate("closer");
                auto* after = delegate("sb");
                bool gone = false;
                auto* x = new OwnedTouchDelegate(&log, &gone);
                // trigger at -20 runs the inner dispatch, closer at -10 then removes and releases
                // x, which sits at 0 in either list, and sb at 7 is the standard handler that
                // checks the outer walk.
                dispatcher->addTargetedDelegate(trigger, -20, false);
                dispatcher->addTargetedDelegate(closer, -10, false);
                if (targeted) {
                    dispatcher->addTargetedDelegate(x, 0, false);
                } else {
                    dispatcher->addStandardDelegate(x, 0);
                }
                dispatcher->addStandardDelegate(after, 7);
                GESet* finger = touchSet(1);
                // For Moved the finger must have begun so there is something to move.
                if (phase == Moved) {
                    dispatcher->touchesBegan(finger, nullptr);
                }
                // From here on only the lists hold the handlers.
                GEPoolManager::sharedPoolManager()->pop();
                takeLog();

                // The other finger, id 1, is built by hand so its lines never read as finger 0's.
                auto* otherTouch = new GETouch();
                otherTouch->setTouchInfo(1, 30.0f, 5.0f);
                auto* other = new GESet();
                other->addObject(otherTouch);
                otherTouch->release();
                owned.push_back(other);

                const std::string call = phase == Began ? "touchBegan" : "touchMoved";
                bool dispatching = false;
                bool dispatchedAgain = false;
                bool closed = false;
                trigger->onCall = [&](const std::string& heard) {
                    // dispatching guards against re-entry, since the inner dispatch can call the
                    // trigger again with the same call name.
                    if (!dispatching && heard == call) {
                        dispatching = true;
                        entry.dispatch(dispatcher, other);
                        dispatchedAgain = true;
                        log.push_back("inner dispatch over");
                    }
                };
                closer->onCall = [&](const std::string& heard) {
                    // dispatchedAgain makes the closer act only in the outer dispatch, after the
                    // inner one returned; its release drops the test's own reference from new.
                    if (dispatchedAgain && !closed && heard == call) {
                        dispatcher->removeDelegate(x);
                        x->release();
                        closed = true;
                        log.push_back("screen closed");
                    }
                };
                if (phase == Began) {
                    dispatcher->touchesBegan(finger, nullptr);
                } else {
                    dispatcher->touchesMoved(finger, nullptr);
                }
                ASSERT_TRUE(closed);
                // gone after the outer dispatch means nothing was left holding x once the walk
                // ended.
                EXPECT_TRUE(gone) << "the dispatcher still holds it";

                const Log heard = takeLog();
                const auto innerOver = std::find(heard.begin(), heard.end(), "inner dispatch over");
                const auto closedAt = std::find(heard.begin(), heard.end(), "screen closed");
                // The inner dispatch must be over before the screen closes.
                EXPECT_LT(innerOver, closedAt);
                const std::string outer = phase == Began ? "sb.touchesBegan:0" : "sb.touchesMoved:0";
                // sb must hear finger 0's call exactly once, so the inner dispatch neither
                // repeated nor cut short the outer walk.
                EXPECT_EQ(std::count(heard.begin(), heard.end(), outer), 1) << "heard once";
                for (auto line = closedAt; line != heard.end(); ++line) {
                    EXPECT_NE(line->rfind("x.", 0), 0u) << *line << " came after the screen closed";
                }

                trigger->onCall = nullptr;
                closer->onCall = nullptr;
                // Ends both fingers so no claim carries over, then checks that the lists hold the
                // three handlers without x.
                dispatcher->touchesEnded(finger, nullptr);
                dispatcher->touchesEnded(other, nullptr);
                takeLog();
                dispatcher->touchesBegan(touchSet(1), nullptr);
                EXPECT_EQ(takeLog(),
                          (Log{"trigger.touchBegan:0", "closer.touchBegan:0", "sb.touchesBegan:0"}));
            }
        }
    }
}

TEST_F(TouchDispatcherTest, EmptyEndReachesNobodyAndNullDelegatesAreIgnored) {
    // Null adds and removes are expected to leave the lists as they were; an ended with an empty
    // set is then expected to call neither handler.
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
