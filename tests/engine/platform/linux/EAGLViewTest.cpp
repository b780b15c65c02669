/*
 * Tests the headless EAGLView: its size and formats, reading the frame back, saving it as a PNG,
 * content scaling and the refusal of impossible surface sizes. HeadlessGLTest provides the shared
 * view. This fixture turns off the scissor test and puts the content scale back to 1 after each
 * test, so later tests see a one-to-one surface. The PNG checks run an external python3 script
 * under TEST_SOURCE_DIR once per pixel and compare its one-line output. They are skipped when
 * python3 with zlib cannot run.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using enginetest::HeadlessGLTest;
using enginetest::kHeadlessHeight;
using enginetest::kHeadlessWidth;
using enginetest::RGBA;

namespace {

// Runs the command through the shell and collects all it prints to stdout, in pieces of up to 255
// bytes per fgets call. If popen fails the result is empty, and that then fails the caller's
// comparison.
std::string commandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

class HeadlessView : public HeadlessGLTest {
protected:
    // Scissor state and content scale would otherwise carry into later tests that share the view.
    // The surface is laid out again only when the scale was changed.
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        if (view != nullptr && view->getContentScaleFactor() != 1.0f) {
            view->setContentScaleFactor(1.0f);
            view->layoutSubviews();
        }
    }

    // The checks of saved frames read them with a decoder of their own.
    static bool canDecodePngs() { return std::system("python3 -c 'import zlib' > /dev/null 2>&1") == 0; }
    // The frame saved as a PNG, and "width height r g b a" of each pixel
    // asked for (x, then y from the top) as that decoder reads it.
    std::vector<std::string> savedPixels(const std::vector<std::pair<int, int>>& pixels) {
        // The PNG goes into a temporary folder. If the folder could not be made or the save fails,
        // a failure is recorded and no lines come back, so the test's own comparison fails as
        // well.
        std::vector<std::string> read;
        testsupport::TemporaryFolder dir;
        const std::string file = dir.file("frame.png");
        if (!dir.valid() || !view->saveFrameToPNG(file)) {
            ADD_FAILURE() << "the frame was not saved";
            return read;
        }
        const std::string script = std::string(TEST_SOURCE_DIR) + "/data/png_pixel.py";
        // Each pixel costs one python3 run, with the script and file paths wrapped in single
        // quotes for the shell.
        for (const auto& [x, y] : pixels) {
            read.push_back(commandOutput("python3 '" + script + "' '" + file + "' " + std::to_string(x) + " " +
                                         std::to_string(y)));
        }
        return read;
    }

    // Red over the bottom-left quarter, blue elsewhere.
    void paintQuarters() {
        // Clears everything blue first. The scissored clear then paints only the rectangle at the
        // origin, and GL counts scissor y from the bottom, so red lands on the bottom-left
        // quarter.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kHeadlessWidth / 2, kHeadlessHeight / 2);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

}  // namespace

TEST_F(HeadlessView, IsMadeWithoutADisplayAtTheRequestedSize) {
    // The view must come up with DISPLAY unset, so no window system is involved. It must also be
    // the shared view and have no depth buffer by default.
    EXPECT_EQ(getenv("DISPLAY"), nullptr);
    EXPECT_EQ(EAGLView::sharedEGLView(), view);
    EXPECT_EQ(view->getWidth(), kHeadlessWidth);
    EXPECT_EQ(view->getHeight(), kHeadlessHeight);
    EXPECT_FLOAT_EQ(view->surfaceSize().width, kHeadlessWidth);
    EXPECT_FLOAT_EQ(view->surfaceSize().height, kHeadlessHeight);
    EXPECT_EQ(view->pixelFormat(), kEAGLColorFormatRGBA8);
    EXPECT_EQ(view->depthFormat(), 0u);
    EXPECT_EQ(integerState(GL_DEPTH_BITS), 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Any ES 2 or ES 3 context is accepted, judged by the start of the version string.
    EXPECT_EQ(version.rfind("OpenGL ES 2", 0) == 0 || version.rfind("OpenGL ES 3", 0) == 0, true) << version;
}

TEST_F(HeadlessView, ADepthFormatGivesTheSurfaceADepthBuffer) {
    // Making a second view makes it the shared one, and resetting it hands the shared view back to
    // the fixture's view.
    std::unique_ptr<EAGLView> deep = EAGLView::viewWithFrame(GERect(0, 0, 8, 4), kEAGLColorFormatRGBA8,
                                                             GL_DEPTH_COMPONENT16, EAGLView::Backend::Headless);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(EAGLView::sharedEGLView(), deep.get());
    EXPECT_EQ(deep->depthFormat(), static_cast<unsigned int>(GL_DEPTH_COMPONENT16));
    EXPECT_GT(integerState(GL_DEPTH_BITS), 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    deep.reset();
    EXPECT_EQ(EAGLView::sharedEGLView(), view);
}

TEST_F(HeadlessView, ReadsTheFrameBackTopRowFirst) {
    paintQuarters();
    view->swapBuffers();
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    // The read-back gives rows top first, the reverse of GL's bottom-up order, which is why the
    // red bottom-left shows up in the last row.
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    ASSERT_EQ(width, kHeadlessWidth);
    ASSERT_EQ(height, kHeadlessHeight);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width * height * 4));
    const auto at = [&](int x, int rowFromTop) {
        // Four bytes per pixel and width pixels per row. For example, in a row of 64 pixels, x 1
        // in row 2 starts at (2*64+1)*4 = 516.
        const size_t i = (static_cast<size_t>(rowFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return RGBA{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    EXPECT_EQ(at(0, height - 1), (RGBA{255, 0, 0, 255}));  // bottom left
    EXPECT_EQ(at(0, 0), (RGBA{0, 0, 255, 255}));           // top left
    EXPECT_EQ(at(width - 1, height - 1), (RGBA{0, 0, 255, 255}));
}

TEST_F(HeadlessView, SavesTheFrameAsAPNGOthersCanRead) {
    if (!canDecodePngs()) {
        GTEST_SKIP() << "python3 is not available";
    }
    paintQuarters();
    // From the top, (0, height-1) is the bottom-left and must read red, and (63, 0) is the
    // top-right and must read blue. Both lines begin with the 64 by 48 size the decoder found.
    EXPECT_EQ(savedPixels({{0, kHeadlessHeight - 1}, {63, 0}}),
              (std::vector<std::string>{"64 48 255 0 0 255\n", "64 48 0 0 255 255\n"}));
}

TEST_F(HeadlessView, SavesTheFrameOpaqueWithTheColoursADisplayShows) {
    if (!canDecodePngs()) {
        GTEST_SKIP() << "python3 is not available";
    }
    // What a dim layer leaves: colours under an alpha below 255.
    glClearColor(0.2f, 0.4f, 0.6f, 0.75f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    ASSERT_FALSE(rgba.empty());
    // The raw read keeps an alpha below 255, while the saved PNG must hold the same three colour
    // bytes with alpha 255. So saving forces opacity without scaling the colours by alpha.
    ASSERT_LT(rgba[3], 255) << "the frame itself keeps its alpha";
    EXPECT_EQ(savedPixels({{5, 7}}), (std::vector<std::string>{"64 48 " + std::to_string(rgba[0]) + " " +
                                                               std::to_string(rgba[1]) + " " +
                                                               std::to_string(rgba[2]) + " 255\n"}));
}

TEST_F(HeadlessView, SavingToAnUnwritablePlaceFailsWithALog) {
    // The failure is logged to stdout, which is captured here so the message can be checked for
    // the path.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(view->saveFrameToPNG("/nonexistent-folder/frame.png"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Engine: cannot write /nonexistent-folder/frame.png"), std::string::npos) << log;
}

TEST_F(HeadlessView, ContentScaleResizesTheSurfaceNotTheView) {
    EXPECT_TRUE(view->respondsToSetContentScaleFactor());
    // Scale 2 doubles the surface in pixels but leaves the view's own size alone, and
    // layoutSubviews is what applies the new scale.
    view->setContentScaleFactor(2.0f);
    ASSERT_TRUE(view->layoutSubviews());
    EXPECT_EQ(view->getWidth(), kHeadlessWidth);
    EXPECT_FLOAT_EQ(view->surfaceSize().width, 2 * kHeadlessWidth);
    EXPECT_FLOAT_EQ(view->surfaceSize().height, 2 * kHeadlessHeight);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    EXPECT_EQ(width, 2 * kHeadlessWidth);
    EXPECT_EQ(height, 2 * kHeadlessHeight);
    // The bytes are RGBA, so size-3 is the green byte of the final pixel.
    EXPECT_EQ(rgba[rgba.size() - 3], 255);  // the last pixel is green too

    // View points are multiplied by the scale, so (10, 20) becomes (20, 40), and a rect's origin
    // and size both double.
    const GEPoint p = view->convertPointFromViewToSurface(GEPoint(10, 20));
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, 40);
    const GERect r = view->convertRectFromViewToSurface(GERect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(r.origin.x, 2);
    EXPECT_FLOAT_EQ(r.size.height, 8);
}

TEST_F(HeadlessView, DrawsBlueFirstAsAWindowDoesAndKeepsTheEnginesTextureBound) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Skipped unless the driver lists the BGRA8888 texture extension; only in that case is the
    // colour attachment checked to be a texture.
    if (extensions == nullptr || std::string(extensions).find("GL_EXT_texture_format_BGRA8888") == std::string::npos) {
        GTEST_SKIP() << "the driver has no blue-first texture layout";
    }
    GLint type = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    EXPECT_EQ(type, GL_TEXTURE);

    // A resize makes new storage while the engine believes its texture bound.
    GLuint texture = 0;
    // Binding a texture before the resize and reading the binding after it shows that the view
    // puts the engine's binding back once it has made new storage.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    view->setContentScaleFactor(2.0f);
    ASSERT_TRUE(view->layoutSubviews());
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

TEST_F(HeadlessView, ImpossibleSurfaceSizesAreRefused) {
    testing::internal::CaptureStdout();
    // A zero width and a width of ten million are both refused, and each is logged to the captured
    // stdout.
    view->setFrame(GERect(0, 0, 0, 10));
    EXPECT_FALSE(view->layoutSubviews());
    view->setFrame(GERect(0, 0, 1e7f, 10));
    EXPECT_FALSE(view->layoutSubviews());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Engine: headless GL: refusing a surface of 0x10 pixels"), std::string::npos) << log;
    EXPECT_NE(log.find("over the limit"), std::string::npos) << log;
    // The view keeps its last good surface, and goes back to work at a sound size.
    EXPECT_FLOAT_EQ(view->surfaceSize().width, kHeadlessWidth);
    view->setFrame(GERect(0, 0, kHeadlessWidth, kHeadlessHeight));
    EXPECT_TRUE(view->layoutSubviews());
}

TEST(EAGLViewFormats, ConvertPixelFormat) {
    // Only the exact 565 name maps to GL_RGB565. Every other string, whether empty or a near miss,
    // falls back to one fixed value.
    EXPECT_EQ(EAGLView::convertPixelFormat("EAGLColorFormat565"), static_cast<unsigned int>(GL_RGB565));
    const char* others[] = {"EAGLColorFormatRGBA8", "", "565", "EAGLColorFormat5650"};
    for (const char* format : others) {
        EXPECT_EQ(EAGLView::convertPixelFormat(format), 0x8058u) << format;
    }
}

TEST(EAGLViewFormats, AnRGB565ViewDrawsToo) {
    // Makes sure the shared headless view exists before this plain test builds its own, so there
    // is a view to go back to once it is gone.
    ASSERT_NE(enginetest::headlessView(), nullptr);
    std::unique_ptr<EAGLView> small =
        EAGLView::viewWithFrame(GERect(0, 0, 8, 4), kEAGLColorFormatRGB565, 0, EAGLView::Backend::Headless);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(EAGLView::sharedEGLView(), small.get());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(small->readPixels(&rgba, &width, &height));
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    // A red clear still reads back as 255 red and 0 green through the 565 colour buffer.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    EAGLView* before = enginetest::headlessView();
    small.reset();
    EXPECT_EQ(EAGLView::sharedEGLView(), before);
}
