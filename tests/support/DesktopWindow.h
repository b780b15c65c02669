#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GLRenderHooks.h"

// The headless desktop window the screen tests draw into and read back.
namespace testsupport {

// One headless GL view of `Width` x `Height` pixels per test binary, with no
// depth buffer like the game's, made on first use and kept to the end.
template <int Width, int Height>
engine::EAGLView* desktopWindow() {
    static std::unique_ptr<engine::EAGLView> view = [] {
        // Tests run with no X server; the view must not need one.
        unsetenv("DISPLAY");
        std::unique_ptr<engine::EAGLView> made(engine::EAGLView::viewWithFrame(
            engine::GERect(0, 0, Width, Height), engine::kEAGLColorFormatRGBA8, 0));
        engine::GLRenderHooks::install();
        return made;
    }();
    return view.get();
}

struct Pixel {
    int r, g, b, a;
    int brightness() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// Within tolerance on every colour channel.
inline bool near(const Pixel& got, const Pixel& expected, int tolerance) {
    return std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
           std::abs(got.b - expected.b) <= tolerance;
}

// How a design shows in the window: `scale` pixels a point, `left` pixels in
// from the window's left edge.
struct DesignInWindow {
    int windowWidth;
    int windowHeight;
    float scale;
    float left;
};

// The pixel at a point of the design (from the bottom left) in the last frame drawn.
inline Pixel designPixel(engine::EAGLView* view, const DesignInWindow& design, float x, float y) {
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    if (!view->readPixels(&rgba, &width, &height) || width != design.windowWidth || height != design.windowHeight) {
        ADD_FAILURE() << "no frame to read";
        return Pixel{0, 0, 0, 0};
    }
    const int px = static_cast<int>(design.left + x * design.scale);
    const int row = height - 1 - static_cast<int>(y * design.scale);
    if (px < 0 || px >= width || row < 0 || row >= height) {
        ADD_FAILURE() << "(" << x << ", " << y << ") is outside the window";
        return Pixel{0, 0, 0, 0};
    }
    const size_t offset = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
    return Pixel{rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

}  // namespace testsupport
