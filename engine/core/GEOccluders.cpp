/*
 * Keeps the frame's occluder list as one shared instance. begin starts it for a target, add
 * records the walk's boxes in order, passed moves a cursor as nodes draw, and ahead hands out the
 * boxes past the cursor. A draw that strays from the walk calls clear, which turns add, passed and
 * ahead into no-ops until the next begin.
 */
#include "engine/core/GEOccluders.h"

#include <algorithm>
#include <utility>

#include "engine/platform/GELog.h"

namespace engine {

GEOccluders& GEOccluders::shared() {
    static GEOccluders occluders;
    return occluders;
}

void GEOccluders::begin(const Target& target) {
    m_entries.clear();
    m_next = 0;
    m_target = target;
    m_active = true;
}

void GEOccluders::add(const GENode* node, const Box& box) {
    // Boxes with no pixels are dropped, as is anything added before begin or after clear.
    if (m_active && box.width > 0 && box.height > 0) {
        m_entries.push_back({node, box});
    }
}

void GEOccluders::clear() {
    m_entries.clear();
    m_next = 0;
    m_active = false;
}

void GEOccluders::passed(const GENode* node, const Target& target, const Box& box) {
    if (!m_active || target != m_target) {
        return;
    }
    if (m_next < m_entries.size() && m_entries[m_next].node == node) {
        const Box& found = m_entries[m_next].box;
        // The drawn box must contain the found one: found {0,0,10,10} drawn as {0,0,10,5} overlaps
        // 50 of its 100 pixels, so the list is dropped.
        if (area(intersect(found, box)) != area(found)) {
            GELog("GEOccluders: a node drew less than the frame's walk found; the rest of the frame is drawn whole");
            clear();
            return;
        }
        ++m_next;
        return;
    }
    // A node the walk never found draws without effect; one found further on means an earlier
    // entry was skipped.
    for (std::size_t i = m_next; i < m_entries.size(); ++i) {
        if (m_entries[i].node == node) {
            // The draw left out a node the walk found before this one.
            clear();
            return;
        }
    }
}

const std::vector<GEOccluders::Box>& GEOccluders::ahead(const Target& target) {
    m_ahead.clear();
    if (m_active && target == m_target) {
        for (std::size_t i = m_next; i < m_entries.size(); ++i) {
            m_ahead.push_back(m_entries[i].box);
        }
    }
    return m_ahead;
}

GEOccluders::Box GEOccluders::intersect(const Box& a, const Box& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    // Widths and heights clamp at zero: {0,0,10,10} and {5,5,10,10} give {5,5,5,5}, and disjoint
    // boxes give an empty box.
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

long long GEOccluders::area(const Box& box) {
    // Multiplied in long long so a large box cannot overflow int; a negative side counts as zero.
    return static_cast<long long>(std::max(0, box.width)) * std::max(0, box.height);
}

GEOccluders::Pieces GEOccluders::uncovered(const Box& box, const std::vector<Box>& covers, long long leastArea) {
    Pieces pieces;
    if (area(box) == 0) {
        return pieces;
    }
    pieces.add(box);
    // The two covers that hide most of the box, the larger first.
    constexpr std::size_t kMostCovers = 2;
    const Box* chosen[kMostCovers] = {};
    long long hides[kMostCovers] = {};
    for (const Box& cover : covers) {
        long long hidden = area(intersect(cover, box));
        const Box* candidate = &cover;
        // Keeps the two slots in descending order: with hides {50,20}, a cover hiding 30 takes
        // slot 1 and the 20 is carried off the end. A carried zero stops the loop.
        for (std::size_t i = 0; i < kMostCovers && hidden > 0; ++i) {
            if (hidden > hides[i]) {
                std::swap(hidden, hides[i]);
                std::swap(candidate, chosen[i]);
            }
        }
    }
    for (const Box* cover : chosen) {
        if (cover == nullptr) {
            // Slots fill from the front, so the first empty one ends the list.
            break;
        }
        Pieces left;
        for (const Box& piece : pieces) {
            const Box hidden = intersect(piece, *cover);
            // A piece only slightly under the cover stays whole, because each split adds draws. A
            // leastArea below 1 still needs one hidden pixel.
            if (area(hidden) < std::max(1LL, leastArea)) {
                left.add(piece);
                continue;
            }
            // Full rows below and above the hidden part, then its sides.
            const Box around[4] = {
                {piece.x, piece.y, piece.width, hidden.y - piece.y},
                {piece.x, hidden.y + hidden.height, piece.width, piece.y + piece.height - hidden.y - hidden.height},
                {piece.x, hidden.y, hidden.x - piece.x, hidden.height},
                {hidden.x + hidden.width, hidden.y, piece.x + piece.width - hidden.x - hidden.width, hidden.height},
            };
            // Piece {0,0,10,10} under {2,3,4,5} leaves {0,0,10,3}, {0,8,10,2}, {0,3,2,5} and
            // {6,3,4,5}. That is 80 pixels: the 100 less the 20 hidden.
            for (const Box& part : around) {
                if (area(part) > 0) {
                    left.add(part);
                }
            }
        }
        pieces = left;
    }
    return pieces;
}

}  // namespace engine
