/*
 * Drives TouchSlotTable through its begin, move, end and cancel handlers with raw platform
 * identities and positions, and checks both the table's slot state and what each handler passes
 * on. A recording delegate copies every touch set it receives into plain structs, so assertions
 * can run after the table has let go of the touches. The fixture helpers send every listed
 * identity at one shared position through the same member-function pointer. The delegate they
 * target can be swapped to null or to a real GETouchDispatcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EGLTouchDelegate.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDelegate.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/core/TouchSlotTable.h"

using namespace engine;

namespace {

struct SeenTouch {
    // Holds getID of the delivered touch, which these tests compare against slot indexes, not
    // against the platform identity passed in.
    int slot;
    float x;
    float y;
    float previousX;
    float previousY;
};

struct SeenCall {
    std::string phase;
    std::vector<SeenTouch> touches;
};

// Copies out everything it is handed, while the touches are still alive.
class RecordingViewDelegate : public EGLTouchDelegate {
public:
    void touchesBegan(GESet* touches, void*) override { note("began", touches); }
    void touchesMoved(GESet* touches, void*) override { note("moved", touches); }
    void touchesEnded(GESet* touches, void*) override { note("ended", touches); }
    void touchesCancelled(GESet* touches, void*) override { note("cancelled", touches); }

    std::vector<SeenCall> calls;

private:
    // Records one SeenCall per handler call, even for an empty set, so a test can tell an ended
    // call with no touches from no call at all.
    void note(const char* phase, GESet* touches) {
        SeenCall call{phase, {}};
        for (GEObject* object : *touches) {
            auto* touch = static_cast<GETouch*>(object);
            const GEPoint now = touch->getLocationInView();
            const GEPoint before = touch->getPreviousLocationInView();
            call.touches.push_back({touch->getID(), now.x, now.y, before.x, before.y});
        }
        calls.push_back(call);
    }
};

// Sorted so comparisons do not depend on the order in which the set yields its touches.
std::vector<int> slotsOf(const SeenCall& call) {
    std::vector<int> slots;
    for (const SeenTouch& touch : call.touches) {
        slots.push_back(touch.slot);
    }
    std::sort(slots.begin(), slots.end());
    return slots;
}

class TouchSlotTableTest : public ::testing::Test {
protected:
    // Purges the pool manager after every test so pooled objects from one test are not carried
    // into the next.
    void TearDown() override { GEPoolManager::purgePoolManager(); }

    void begin(std::vector<int> ids, float x = 10.0f, float y = 20.0f) {
        run(&TouchSlotTable::handleTouchesBegin, ids, x, y);
    }
    void move(std::vector<int> ids, float x, float y) { run(&TouchSlotTable::handleTouchesMove, ids, x, y); }
    void end(std::vector<int> ids, float x = 0.0f, float y = 0.0f) {
        run(&TouchSlotTable::handleTouchesEnd, ids, x, y);
    }
    void cancel(std::vector<int> ids) { run(&TouchSlotTable::handleTouchesCancel, ids, 0.0f, 0.0f); }

    using Operation = void (TouchSlotTable::*)(EGLTouchDelegate*, const TouchViewMapping&, int, const int[],
                                               const float[], const float[]);
    // Every identity gets the same x and y; the vectors live until the call returns, and the call
    // only receives their data pointers.
    void run(Operation operation, const std::vector<int>& ids, float x, float y) {
        const std::vector<float> xs(ids.size(), x);
        const std::vector<float> ys(ids.size(), y);
        (table.*operation)(target, mapping, static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }

    TouchSlotTable table;
    TouchViewMapping mapping;
    RecordingViewDelegate recorder;
    // Kept apart from recorder so a test can aim the handlers at null or at a dispatcher while the
    // recorder stays in place.
    EGLTouchDelegate* target = &recorder;
};

TEST_F(TouchSlotTableTest, AtMostFiveFingersAreFollowed) {
    begin({101, 102, 103, 104, 105, 106});
    ASSERT_EQ(recorder.calls.size(), 1u);
    // Six identities but five slots: 101 to 105 get slots 0 to 4 and 106 is left out, so mask 0x1F
    // has bits 0 to 4 set.
    EXPECT_EQ(slotsOf(recorder.calls[0]), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table.slotMask(), 0x1Fu);

    // The sixth finger is unknown from then on: its moves and end reach nobody.
    move({106}, 1.0f, 1.0f);
    end({106});
    // The move adds no call because no known finger moved, but the end still makes one call, with
    // an empty set.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[1].phase, "ended");
    EXPECT_TRUE(recorder.calls[1].touches.empty());
    EXPECT_EQ(table.liveTouchCount(), 5u);

    // A further begin while all slots are busy is dropped without a call.
    begin({107});
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(TouchSlotTableTest, EndingFreesTheSlotForTheNextFinger) {
    begin({7, 8, 9});
    end({8});
    // Identities 7, 8 and 9 held slots 0, 1 and 2; ending 8 clears bit 1, leaving binary 101.
    EXPECT_EQ(table.slotMask(), 0x5u);
    EXPECT_EQ(table.touchInSlot(1), nullptr);
    cancel({7});
    // Cancel frees a slot the same way end does, leaving only slot 2 set.
    EXPECT_EQ(table.slotMask(), 0x4u);

    // The lowest free slot is taken first.
    begin({8});
    ASSERT_EQ(recorder.calls.back().touches.size(), 1u);
    EXPECT_EQ(recorder.calls.back().touches[0].slot, 0);
    EXPECT_EQ(table.slotMask(), 0x5u);

    // The platform may reuse an identity once the finger is up.
    end({8, 9});
    begin({9});
    // Ending 9 freed slot 2 as well, so slot 0 is again the lowest free one.
    EXPECT_EQ(recorder.calls.back().touches[0].slot, 0);
    EXPECT_EQ(table.liveTouchCount(), 1u);
}

TEST_F(TouchSlotTableTest, PhasesCarryPositionsAndPreviousPositions) {
    begin({5}, 10.0f, 20.0f);
    move({5}, 30.0f, 40.0f);
    end({5}, 35.0f, 45.0f);
    ASSERT_EQ(recorder.calls.size(), 3u);
    const char* phases[] = {"began", "moved", "ended"};
    // Each row is x, y, previous x, previous y: a began touch reports a previous position of zero,
    // and each later phase reports the position from the phase before.
    const float expected[3][4] = {{10, 20, 0, 0}, {30, 40, 10, 20}, {35, 45, 30, 40}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(phases[i]);
        EXPECT_EQ(recorder.calls[i].phase, phases[i]);
        ASSERT_EQ(recorder.calls[i].touches.size(), 1u);
        const SeenTouch& seen = recorder.calls[i].touches[0];
        EXPECT_FLOAT_EQ(seen.x, expected[i][0]);
        EXPECT_FLOAT_EQ(seen.y, expected[i][1]);
        EXPECT_FLOAT_EQ(seen.previousX, expected[i][2]);
        EXPECT_FLOAT_EQ(seen.previousY, expected[i][3]);
    }
}

TEST_F(TouchSlotTableTest, ABeginForAFingerStillDownKeepsTheOldTouch) {
    begin({5}, 10.0f, 20.0f);
    GETouch* first = table.touchInSlot(0);
    // The second begin for identity 5 makes no call and leaves the first touch, its position and
    // the mask unchanged.
    begin({5}, 99.0f, 99.0f);
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(table.touchInSlot(0), first);
    EXPECT_FLOAT_EQ(first->getLocationInView().x, 10.0f);
    EXPECT_EQ(table.slotMask(), 0x1u);
}

TEST_F(TouchSlotTableTest, UnknownMovesAreSkippedAndEmptyMovesNotSent) {
    move({42}, 1.0f, 2.0f);
    EXPECT_TRUE(recorder.calls.empty());
    // Ends are sent even when none of the fingers was known.
    cancel({42});
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].phase, "cancelled");
    EXPECT_TRUE(recorder.calls[0].touches.empty());
}

TEST_F(TouchSlotTableTest, ViewPointsAreConvertedToDesignPoints) {
    struct Case {
        TouchViewMapping mapping;
        float x, y;
        float expectedX, expectedY;
    };
    // The expectations follow (view point minus the first two mapping values) divided by the next
    // two, e.g. (115.8 + 3.2) / 1.19 = 100 and 50 / 0.5 = 100; with the last value true no
    // division is done, so 100 - 10 = 90.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f, false}, 100.0f, 50.0f, 100.0f, 50.0f},
        {{88.0f, 0.0f, 1.0f, 1.0f, false}, 100.0f, 50.0f, 12.0f, 50.0f},
        {{-3.2f, -60.8f, 1.19f, 1.19f, false}, 115.8f, 58.2f, 100.0f, 100.0f},
        {{0.0f, 0.0f, 2.0f, 0.5f, false}, 100.0f, 50.0f, 50.0f, 100.0f},
        // A retina view only takes off the viewport origin.
        {{10.0f, 5.0f, 2.0f, 2.0f, true}, 100.0f, 50.0f, 90.0f, 45.0f},
    };
    // A fresh identity per case, each ended before the next, so every case starts with slot 0
    // free.
    int identity = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(identity);
        mapping = c.mapping;
        begin({identity}, c.x, c.y);
        ASSERT_EQ(recorder.calls.back().touches.size(), 1u);
        EXPECT_NEAR(recorder.calls.back().touches[0].x, c.expectedX, 1e-4);
        EXPECT_NEAR(recorder.calls.back().touches[0].y, c.expectedY, 1e-4);
        end({identity});
        ++identity;
    }
}

TEST_F(TouchSlotTableTest, WithoutADelegateTheSlotsStillFollowTheFingers) {
    target = nullptr;
    begin({1, 2});
    EXPECT_EQ(table.slotMask(), 0x3u);
    move({1}, 5.0f, 5.0f);
    // The table still stores the moved position on the touch in slot 0 even though no delegate is
    // told.
    EXPECT_FLOAT_EQ(table.touchInSlot(0)->getLocationInView().x, 5.0f);
    end({1, 2});
    EXPECT_EQ(table.slotMask(), 0u);
    EXPECT_TRUE(recorder.calls.empty());
}

// Claims every touch and checks the touch is still whole when its end arrives,
// after the table has already let go of it.
class ClaimingLayer : public GEObject, public GETouchDelegate {
public:
    // Returning true claims every touch offered to this targeted delegate, so that delegate then
    // receives the touch's end.
    bool touchBegan(GETouch*, void*) override { return true; }
    void touchEnded(GETouch* touch, void*) override { endedAt.push_back(touch->getLocationInView().x); }
    // Counts touches that reach the standard path; the test expects claimed touches never to get
    // there.
    void touchesBegan(GESet* touches, void*) override { standardBegins += static_cast<int>(touches->count()); }
    std::vector<float> endedAt;
    int standardBegins = 0;
};

TEST_F(TouchSlotTableTest, DispatcherFollowsFingersThroughTheTable) {
    auto* dispatcher = new GETouchDispatcher();
    dispatcher->init();
    auto* menu = new ClaimingLayer();
    auto* layer = new ClaimingLayer();
    // menu is the only targeted delegate and claims everything; layer is registered only as a
    // standard delegate.
    dispatcher->addTargetedDelegate(menu, -128, true);
    dispatcher->addStandardDelegate(layer, 0);
    target = dispatcher;

    begin({1, 2, 3, 4, 5, 6});
    end({1, 2, 3, 4, 5, 6}, 77.0f, 0.0f);
    // Only five of the six fingers got slots, so the menu sees five ends, each at the x of 77
    // passed to end.
    EXPECT_EQ(menu->endedAt, std::vector<float>(5, 77.0f));
    EXPECT_EQ(layer->standardBegins, 0);
    EXPECT_EQ(table.slotMask(), 0u);

    // While dispatching is off the slots are still taken and given back.
    dispatcher->setDispatchEvents(false);
    begin({8});
    EXPECT_EQ(table.slotMask(), 0x1u);
    end({8});
    EXPECT_EQ(table.slotMask(), 0u);
    // No new end reached the menu while dispatching was off.
    EXPECT_EQ(menu->endedAt.size(), 5u);

    // These objects were made with new, so each is released by hand before the test returns.
    dispatcher->release();
    menu->release();
    layer->release();
}

}  // namespace
