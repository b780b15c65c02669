/*
 * Tests GEOccluders, which splits a box into the pieces that covers leave visible and, during a
 * walk of nodes, keeps the boxes of nodes not yet drawn so a draw can ask what lies ahead of it.
 * The first test checks uncovered's pieces by count, total area, containment and overlap. The
 * second steps the shared instance through begin, add, passed, ahead and clear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GENode.h"
#include "engine/core/GEOccluders.h"

using namespace engine;

namespace {

using Box = GEOccluders::Box;

long long area(const GEOccluders::Pieces& boxes) {
    long long total = 0;
    for (const Box& box : boxes) {
        total += GEOccluders::area(box);
    }
    return total;
}

// True when inner lies wholly in outer, meaning its intersection with outer keeps all of its area.
bool inside(const Box& inner, const Box& outer) {
    return GEOccluders::area(GEOccluders::intersect(inner, outer)) == GEOccluders::area(inner);
}

TEST(OccludersTest, WhatCoversLeaveIsTheBoxLessTheCoversThatHideEnough) {
    // Spans x 10 to 110 and y 20 to 70, so its area is 100 by 50 = 5000.
    const Box box{10, 20, 100, 50};
    struct Case {
        const char* what;
        std::vector<Box> covers;
        long long leastArea;
        std::size_t pieces;
        long long left;
    };
    // The bottom cover overlaps only y 20 to 30, hiding 100 by 10 = 1000. The two covers apart
    // hide x 10 to 30 and x 90 to 110, 1000 each, leaving the single 60 by 50 middle. A leastArea
    // of 401 leaves the 400-area middle cover drawn over, so the box comes back whole.
    const Case cases[] = {
        {"no cover", {}, 1, 1, 5000},
        {"a cover in the middle leaves four bands", {{40, 30, 20, 20}}, 1, 4, 5000 - 400},
        {"a cover too small to pay for its draws", {{40, 30, 20, 20}}, 401, 1, 5000},
        {"a cover across the bottom leaves the rows above", {{0, 0, 200, 30}}, 1, 1, 5000 - 1000},
        {"a cover over everything leaves nothing", {{0, 0, 500, 500}}, 1, 0, 0},
        {"a cover beside the box", {{200, 20, 50, 50}}, 1, 1, 5000},
        {"two covers, apart", {{10, 20, 20, 50}, {90, 20, 20, 50}}, 1, 1, 5000 - 2000},
    };
    for (const Case& c : cases) {
        const GEOccluders::Pieces pieces = GEOccluders::uncovered(box, c.covers, c.leastArea);
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        EXPECT_EQ(area(pieces), c.left) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(inside(pieces[i], box)) << c.what;
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_EQ(GEOccluders::area(GEOccluders::intersect(pieces[i], pieces[j])), 0) << c.what;
            }
        }
    }
    // Of three covers the smallest stays drawn over; the two largest do not.
    const GEOccluders::Pieces threeCovers =
        GEOccluders::uncovered(box, {{10, 20, 10, 10}, {50, 20, 30, 50}, {95, 50, 15, 20}}, 1);
    // All three covers meet leastArea 1, yet only the 1500 and 300 areas are cut out; the 100-area
    // corner stays among the pieces.
    EXPECT_EQ(area(threeCovers), 5000 - 1500 - 300);
    long long underSmallest = 0;
    for (const Box& piece : threeCovers) {
        underSmallest += GEOccluders::area(GEOccluders::intersect(piece, {10, 20, 10, 10}));
    }
    EXPECT_EQ(underSmallest, 100);
}

TEST(OccludersTest, ADrawIsUnderTheBoxesOfTheNodesNotDrawnYet) {
    GEOccluders& occluders = GEOccluders::shared();
    GENode first;
    GENode second;
    GENode stranger;
    const GEOccluders::Target screen{0, 0, 0, 64, 48};
    const GEOccluders::Target texture{7, 0, 0, 16, 16};
    const Box firstBox{0, 0, 64, 48};
    const Box secondBox{10, 10, 20, 20};
    // Each call restarts the shared instance's walk on the screen target, so every scenario below
    // starts with the same two boxes ahead.
    const auto found = [&] {
        occluders.begin(screen);
        occluders.add(&first, firstBox);
        occluders.add(&second, secondBox);
        occluders.add(&stranger, {0, 0, 0, 5});  // covers nothing: not kept
    };

    found();
    ASSERT_EQ(occluders.ahead(screen).size(), 2u);
    EXPECT_TRUE(occluders.ahead(texture).empty()) << "a render texture's draws are under nothing of the frame";
    occluders.passed(&first, texture, firstBox);
    EXPECT_EQ(occluders.ahead(screen).size(), 2u) << "a draw elsewhere passes nothing";
    occluders.passed(&first, screen, firstBox);
    ASSERT_EQ(occluders.ahead(screen).size(), 1u);
    // first's box is gone, and second's, at x 10, is what remains ahead.
    EXPECT_EQ(occluders.ahead(screen)[0].x, 10);
    occluders.passed(&stranger, screen, firstBox);
    EXPECT_EQ(occluders.ahead(screen).size(), 1u) << "a node the walk did not find passes nothing";
    occluders.passed(&second, screen, {0, 0, 64, 48});
    EXPECT_TRUE(occluders.ahead(screen).empty());

    found();
    occluders.passed(&second, screen, secondBox);
    EXPECT_TRUE(occluders.ahead(screen).empty()) << "drawn out of the walk's order: nothing is relied on";

    found();
    occluders.passed(&first, screen, {0, 0, 64, 47});
    EXPECT_TRUE(occluders.ahead(screen).empty()) << "drawn short of its box: nothing is relied on";

    found();
    occluders.clear();
    EXPECT_TRUE(occluders.ahead(screen).empty());
    occluders.add(&first, firstBox);
    EXPECT_TRUE(occluders.ahead(screen).empty()) << "found only during a walk";
}

}  // namespace
