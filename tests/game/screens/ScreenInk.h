#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <ostream>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/platform/linux/EAGLView.h"

namespace looktest {

// A rectangle of pixels, from the top left; right and bottom lie just outside it.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return empty() ? 0 : right - left; }
    int height() const { return empty() ? 0 : bottom - top; }
    bool intersects(const PixelBox& other) const {
        return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    bool contains(const PixelBox& other) const {
        return other.empty() ||
               (left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom);
    }
};

inline std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "[" << box.left << "," << box.top << " to " << box.right << "," << box.bottom << "]";
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// One frame as the player sees it (colour only: what a window shows).
class ScreenShot {
public:
    bool read(engine::EAGLView* view) { return view->readPixels(&m_rgba, &m_width, &m_height); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                static_cast<std::size_t>(x)) * 4;
        return Rgb{m_rgba[at], m_rgba[at + 1], m_rgba[at + 2]};
    }
    const unsigned char* row(int y) const { return m_rgba.data() + static_cast<std::size_t>(y) * rowBytes(); }
    std::size_t rowBytes() const { return static_cast<std::size_t>(m_width) * 4; }
    PixelBox clip(const PixelBox& box) const {
        return PixelBox{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, m_width),
                        std::min(box.bottom, m_height)};
    }

private:
    std::vector<unsigned char> m_rgba;
    int m_width = 0;
    int m_height = 0;
};

inline int channelDistance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Measures what parts of a screen put on it by drawing it with and without
// them: a part's ink is the box of the pixels that change when it is hidden.
// Frames are drawn with the clock standing still, so nothing moves between
// the two pictures.
class ScreenInk {
public:
    // Differences at or below this are the blending's rounding, not ink.
    static constexpr int kInkThreshold = 24;

    ScreenInk(engine::EAGLView* view, int pixelHeight, float pixelsPerPoint, std::function<void()> drawStill)
        : m_view(view),
          m_pixelHeight(pixelHeight),
          m_pixelsPerPoint(pixelsPerPoint),
          m_drawStill(std::move(drawStill)) {}

    ScreenShot shot() const {
        m_drawStill();
        ScreenShot picture;
        picture.read(m_view);
        return picture;
    }

    // The screen with the node and without it, and the box where they differ.
    struct Ink {
        PixelBox box;
        ScreenShot without;
    };
    Ink measure(engine::GENode* node) const {
        const bool visible = node->isVisible();
        node->setVisible(true);
        const ScreenShot with = shot();
        node->setVisible(false);
        Ink ink{PixelBox{with.width(), with.height(), 0, 0}, shot()};
        node->setVisible(visible);
        for (int y = 0; y < with.height(); ++y) {
            const unsigned char* a = with.row(y);
            const unsigned char* b = ink.without.row(y);
            // Most rows are untouched by one part: compared whole first.
            if (std::memcmp(a, b, with.rowBytes()) == 0) {
                continue;
            }
            for (int x = 0; x < with.width(); ++x) {
                const unsigned char* p = a + x * 4;
                const unsigned char* q = b + x * 4;
                if (std::abs(p[0] - q[0]) > kInkThreshold || std::abs(p[1] - q[1]) > kInkThreshold ||
                    std::abs(p[2] - q[2]) > kInkThreshold) {
                    ink.box.left = std::min(ink.box.left, x);
                    ink.box.top = std::min(ink.box.top, y);
                    ink.box.right = std::max(ink.box.right, x + 1);
                    ink.box.bottom = std::max(ink.box.bottom, y + 1);
                }
            }
        }
        if (ink.box.empty()) {
            ink.box = PixelBox{};
        }
        return ink;
    }
    PixelBox inkOf(engine::GENode* node) const { return measure(node).box; }

    // The node's own rectangle on the screen, in pixels: its content size,
    // or the given size (a table's cell takes its size from the table).
    PixelBox boxOf(engine::GENode* node) const { return boxOf(node, node->getContentSize()); }
    PixelBox boxOf(engine::GENode* node, const engine::GESize& size) const {
        const engine::GEPoint a = node->convertToWorldSpace(engine::GEPoint(0, 0));
        const engine::GEPoint b = node->convertToWorldSpace(engine::GEPoint(size.width, size.height));
        return PixelBox{pixel(std::min(a.x, b.x)), m_pixelHeight - pixel(std::max(a.y, b.y)),
                        pixel(std::max(a.x, b.x)), m_pixelHeight - pixel(std::min(a.y, b.y))};
    }

    // How far the colours under a text stray from the first pixel's when
    // the text is hidden: a plain ground is one colour.
    int groundSpreadUnder(engine::GENode* text) const {
        const Ink ink = measure(text);
        return spread(ink.without, ink.box);
    }

    static int spread(const ScreenShot& picture, const PixelBox& area) {
        const PixelBox box = picture.clip(area);
        if (box.empty()) {
            return 0;
        }
        const Rgb first = picture.at(box.left, box.top);
        int widest = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                widest = std::max(widest, channelDistance(picture.at(x, y), first));
            }
        }
        return widest;
    }

    int points(int pixels) const { return static_cast<int>(static_cast<float>(pixels) / m_pixelsPerPoint + 0.5f); }
    float pixelsPerPoint() const { return m_pixelsPerPoint; }

private:
    int pixel(float points) const { return static_cast<int>(points * m_pixelsPerPoint + 0.5f); }

    engine::EAGLView* m_view;
    int m_pixelHeight;
    float m_pixelsPerPoint;
    std::function<void()> m_drawStill;
};

}  // namespace looktest
