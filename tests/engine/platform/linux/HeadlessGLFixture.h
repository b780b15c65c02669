#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/linux/EAGLView.h"

namespace enginetest {

constexpr int kHeadlessWidth = 64;
constexpr int kHeadlessHeight = 48;

// One headless GL view per test binary, with no depth buffer like the game's,
// made on first use and kept to the end.
inline engine::EAGLView* headlessView() {
    static std::unique_ptr<engine::EAGLView> view = [] {
        // Tests run with no X server; the view must not need one.
        unsetenv("DISPLAY");
        return engine::EAGLView::viewWithFrame(engine::GERect(0, 0, kHeadlessWidth, kHeadlessHeight),
                                               engine::kEAGLColorFormatRGBA8, 0);
    }();
    return view.get();
}

struct RGBA {
    unsigned char r, g, b, a;
    bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Opaque colours the drawing tests paint and read back.
constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kLime{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};
constexpr RGBA kBlack{0, 0, 0, 255};
constexpr RGBA kWhite{255, 255, 255, 255};

inline std::ostream& operator<<(std::ostream& out, const RGBA& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Each test starts with a cleared frame, nothing cached and GL in its default state.
class HeadlessGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = headlessView();
        ASSERT_NE(view, nullptr) << "no headless GL view";
        ASSERT_TRUE(view->makeCurrent());
        resetGL();
    }

    void resetGL() {
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_BLEND);
        for (GLuint index = 0; index < 3; ++index) {
            glDisableVertexAttribArray(index);
        }
        glViewport(0, 0, kHeadlessWidth, kHeadlessHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // The whole frame drawn so far, RGBA, the top row first.
    std::vector<unsigned char> framePixels(int* width = nullptr, int* height = nullptr) {
        std::vector<unsigned char> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(view->readPixels(&rgba, &w, &h));
        if (width != nullptr) {
            *width = w;
        }
        if (height != nullptr) {
            *height = h;
        }
        return rgba;
    }

    // The pixel at (x, y) counted from the bottom left, as GL counts.
    RGBA pixelAt(int x, int y) {
        int width = 0;
        int height = 0;
        const std::vector<unsigned char> rgba = framePixels(&width, &height);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the frame";
            return RGBA{0, 0, 0, 0};
        }
        const size_t offset = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return RGBA{rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
    }

    static GLint integerState(GLenum name) {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    }

    static bool attribEnabled(GLuint index) {
        GLint enabled = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }

    engine::EAGLView* view = nullptr;
};

}  // namespace enginetest
