#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class GENode;

// The pixels that opaque draws later in the frame will cover, so that what
// lies under them need not be shaded. Before the scene is drawn, a walk that
// takes the draw's own path finds each node whose next draw replaces a box
// of pixels outright (a sprite's opaque part, an opaque colour layer), in
// the order the draw will reach them. While drawing, each such node is
// passed when it draws; a draw may leave out what the boxes of the nodes not
// passed yet will cover. Only draws to the target the walk saw may use them.
// Main thread only.
class GEOccluders {
public:
    // A box of frame pixels, from the bottom left.
    struct Box {
        int x, y, width, height;
    };
    // What a draw goes to: the framebuffer and the viewport.
    using Target = std::array<int, 5>;

    // The renderer's one list, like its one batch.
    static GEOccluders& shared();

    GEOccluders(const GEOccluders&) = delete;
    GEOccluders& operator=(const GEOccluders&) = delete;

    // Starts a frame's walk to the target.
    void begin(const Target& target);
    // Found by the walk: the node's next draw replaces every pixel of the box.
    void add(const GENode* node, const Box& box);
    // The frame is drawn, or a draw went otherwise than the walk found: no
    // draw may rely on the boxes any more.
    void clear();

    // A node draws to the target now, replacing the box; if the walk found
    // it next, later draws are no longer under its box. Drawn out of the
    // walk's order, or short of the box the walk found, the list is no
    // longer the frame's and is cleared.
    void passed(const GENode* node, const Target& target, const Box& box);
    // The boxes of the nodes not passed yet, when drawing to the target;
    // good until the next call.
    const std::vector<Box>& ahead(const Target& target);

    // The intersection of two boxes; an empty box has no width or height.
    static Box intersect(const Box& a, const Box& b);
    static long long area(const Box& box);

    // What two covers leave of a box: at most four bands around the first,
    // each cut in up to four by the second.
    class Pieces {
    public:
        static constexpr std::size_t kMost = 16;
        const Box* begin() const { return m_boxes.data(); }
        const Box* end() const { return m_boxes.data() + m_count; }
        std::size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        const Box& operator[](std::size_t i) const { return m_boxes[i]; }
        void add(const Box& box) { m_boxes[m_count++] = box; }

    private:
        std::array<Box, kMost> m_boxes{};
        std::size_t m_count = 0;
    };
    // What of the box the covers leave, as a few boxes. Only a cover that
    // hides at least `leastArea` of its pixels counts (each piece left is a
    // draw of its own), the two that hide most. Sprites ask it every frame,
    // so nothing here is allocated.
    static Pieces uncovered(const Box& box, const std::vector<Box>& covers, long long leastArea);

private:
    GEOccluders() = default;

    struct Entry {
        const GENode* node;
        Box box;
    };

    std::vector<Entry> m_entries;
    // What ahead() last handed out, kept so that asking allocates nothing.
    std::vector<Box> m_ahead;
    std::size_t m_next = 0;
    Target m_target{};
    bool m_active = false;
};

}  // namespace engine
