/*
 * Tests frame-to-frame change tracking. GEFrameSketch records a frame as a list of draws, each a
 * signature and a box, and StillFrames compares one frame's draws with the previous frame's.
 * changedBox gives the box around the draws that differ and whether the change stays small. plan
 * uses that to choose between drawing the frame whole, starting a new picture, and mending the
 * kept picture within a box.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/core/GEFrameSketch.h"
#include "engine/core/StillFrames.h"

using namespace engine;

namespace {

using Box = GEFrameSketch::Box;
using Way = StillFrames::Way;

// The frame is 100 by 80, so its area is 8000; the change tests measure against it.
constexpr Box kFrame{0, 0, 100, 80};

// A frame of draws, each a signature (from a number) and a box.
GEFrameSketch sketchOf(std::initializer_list<std::pair<int, Box>> draws, const Box& frame = kFrame) {
    // Draws given the same number get matching signatures, which is how the cases mark a draw as
    // unchanged.
    GEFrameSketch sketch;
    sketch.begin(frame);
    for (const auto& [id, box] : draws) {
        GEFrameSignature signature;
        signature.add(id);
        sketch.addDraw(signature, box);
    }
    return sketch;
}

::testing::AssertionResult sameBox(const Box& a, const Box& b) {
    // Puts both boxes in the failure message, so a wrong case shows what was found.
    if (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << "} is not {" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << "}";
}

constexpr Box kLeft{10, 10, 10, 10};
constexpr Box kRight{60, 20, 10, 10};
constexpr Box kMoved{12, 10, 10, 10};
constexpr Box kNone{0, 0, 0, 0};

TEST(StillFramesTest, WhatChangedLiesInTheBoxesOfTheDrawsThatDifferInEitherFrame) {
    const struct {
        const char* what;
        GEFrameSketch before;
        GEFrameSketch now;
        Box changed;
        bool withinHalf;
    } cases[] = {
        {"nothing", sketchOf({{1, kLeft}, {2, kRight}}), sketchOf({{1, kLeft}, {2, kRight}}), kNone, true},
        {"one draw's state", sketchOf({{1, kLeft}, {2, kRight}}), sketchOf({{1, kLeft}, {3, kRight}}), kRight, true},
        {"one draw's place", sketchOf({{1, kLeft}, {2, kRight}}), sketchOf({{1, kMoved}, {2, kRight}}),
         {10, 10, 12, 10}, true},
        {"a draw more", sketchOf({{1, kLeft}}), sketchOf({{1, kLeft}, {2, kRight}}), kRight, true},
        {"a draw less", sketchOf({{1, kLeft}, {2, kRight}}), sketchOf({{2, kRight}}), {10, 10, 60, 20}, true},
        {"two draws in the other order", sketchOf({{1, kLeft}, {2, kRight}}), sketchOf({{2, kRight}, {1, kLeft}}),
         {10, 10, 60, 20}, true},
        {"a box past the frame", sketchOf({{1, kLeft}}), sketchOf({{1, {90, 70, 40, 40}}}), {10, 10, 90, 70}, false},
        {"most of the frame", sketchOf({{1, {0, 0, 60, 80}}}), sketchOf({{2, {0, 0, 60, 80}}}), {0, 0, 60, 80},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Box changed{};
        // In "a draw less", draw 2 moves from second to first place and counts as changed too, so
        // the box is the union of kLeft and kRight, {10, 10, 60, 20}. "A box past the frame" is
        // clipped to 90 by 70 = 6300 and "most of the frame" is 60 by 80 = 4800, both above half
        // of 8000, so the result is false.
        EXPECT_EQ(StillFrames::changedBox(c.now.draws(), c.before.draws(), kFrame, &changed), c.withinHalf);
        EXPECT_TRUE(sameBox(changed, c.changed));
    }
}

TEST(StillFramesTest, AFrameLikeTheOneBeforeStartsAPictureThatLaterFramesMend) {
    StillFrames still;
    const GEFrameSketch quiet = sketchOf({{1, kLeft}, {2, kRight}});
    const GEFrameSketch stirred = sketchOf({{1, kLeft}, {3, kRight}});
    // A running run: its course moves under everything every frame.
    const GEFrameSketch running = sketchOf({{4, {0, 0, 100, 80}}, {1, kLeft}});
    const GEFrameSketch runningOn = sketchOf({{5, {0, 0, 100, 80}}, {1, kLeft}});

    EXPECT_EQ(still.plan(quiet).way, Way::kWhole) << "a first frame has nothing to resemble";
    StillFrames::Plan plan = still.plan(quiet);
    // A second frame identical to the first starts a picture covering the whole 100 by 80 frame.
    EXPECT_EQ(plan.way, Way::kNewPicture);
    EXPECT_TRUE(sameBox(plan.box, kFrame));
    plan = still.plan(quiet);
    EXPECT_EQ(plan.way, Way::kMend);
    EXPECT_TRUE(sameBox(plan.box, kNone)) << "an unchanged frame draws nothing new";
    plan = still.plan(stirred);
    EXPECT_EQ(plan.way, Way::kMend);
    // Only draw 2 changed its signature, so only kRight is redrawn into the picture.
    EXPECT_TRUE(sameBox(plan.box, kRight));

    // A frame that changes most of the view is drawn whole; the picture
    // still holds the frame before it, which a later frame may mend.
    EXPECT_EQ(still.plan(running).way, Way::kWhole);
    EXPECT_EQ(still.plan(runningOn).way, Way::kWhole) << "a running frame starts no picture";
    plan = still.plan(stirred);
    EXPECT_EQ(plan.way, Way::kMend);
    // The picture was last mended to stirred and the two running frames left it alone, so stirred
    // again changes nothing.
    EXPECT_TRUE(sameBox(plan.box, kNone));

    // A picture the renderer lost is started again, not mended.
    still.forgetPicture();
    EXPECT_EQ(still.plan(stirred).way, Way::kNewPicture);
    // Nor is one of another frame's size.
    EXPECT_EQ(still.plan(sketchOf({{1, kLeft}, {3, kRight}}, {0, 0, 100, 60})).way, Way::kWhole);
}

TEST(StillFramesTest, ADrawTheSketchCannotFollowChangesEveryFrameAndAClipCutsTheDrawsInIt) {
    GEFrameSketch first;
    first.begin(kFrame);
    first.addChangingDraw();
    GEFrameSketch second;
    second.begin(kFrame);
    second.addChangingDraw();
    Box changed{};
    // Changing draws never match each other, so the change is the whole frame and is not small.
    EXPECT_FALSE(StillFrames::changedBox(second.draws(), first.draws(), kFrame, &changed));
    EXPECT_TRUE(sameBox(changed, kFrame));

    // The same draw in two clips is two draws: the box of the clip is its own.
    GEFrameSignature signature;
    signature.add(7);
    GEFrameSketch clipped;
    clipped.begin(kFrame);
    clipped.pushClip({0, 0, 15, 80});
    clipped.addDraw(signature, kLeft);
    clipped.popClip();
    clipped.addDraw(signature, kLeft);
    ASSERT_EQ(clipped.draws().size(), 2u);
    // The clip {0, 0, 15, 80} cuts kLeft's x 10 to 20 back to x 10 to 15, width 5.
    EXPECT_TRUE(sameBox(clipped.draws()[0].box, {10, 10, 5, 10}));
    EXPECT_NE(clipped.draws()[0].signature, clipped.draws()[1].signature);
    EXPECT_TRUE(sameBox(clipped.draws()[1].box, kLeft));
}

}  // namespace
