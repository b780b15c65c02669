/*
 * Checks how GEImage saves images to files on Linux, using ImageMagick's convert, pngcheck and
 * djpeg as separate readers where they are installed. Inputs are either a PNG that convert builds
 * from hand-made RGBA bytes, which the engine loads premultiplied, or opaque raw RGBA passed to
 * initWithRawData. Each test saves into its own TempDir, then checks the file's bytes, its PNG
 * header fields, and what the tools and a second GEImage read back. The last two tests force
 * writes to fail, one in a forked child under a file-size limit, and check that no staging file is
 * left behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/core/GEImage.h"
#include "tests/engine/platform/linux/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace imagetest;

namespace {

// Six pixels per row and four rows give 24 pixels, so the six alphas below repeat once per row.
constexpr int kImageSaveWidth = 6;
constexpr int kImageSaveHeight = 4;

// A tool-made PNG with opaque, clear and half-clear pixels, decoded.
bool loadToolMadePng(const TempDir& dir, GEImage& image) {
    Bytes rgba;
    for (int i = 0; i < kImageSaveWidth * kImageSaveHeight; ++i) {
        const unsigned char alphas[] = {255, 0, 128, 77, 200, 3};
        // Red rises by 10 and green falls by 7 per pixel, so pixel 23 gets red 230 and green 89;
        // blue is i squared mod 256, which gives 17 for pixel 23.
        rgba.insert(rgba.end(), {static_cast<unsigned char>(i * 10), static_cast<unsigned char>(250 - i * 7),
                                 static_cast<unsigned char>(i * i % 256), alphas[i % 6]});
    }
    writeFile(dir.file("in.rgba"), rgba);
    // PNG32: makes convert write 8-bit RGBA. If the command fails the function returns false, and
    // the caller's ASSERT stops the test.
    if (!runCommand("convert -size " + std::to_string(kImageSaveWidth) + "x" + std::to_string(kImageSaveHeight) + " -depth 8 rgba:" +
                    quoted(dir.file("in.rgba")) + " PNG32:" + quoted(dir.file("source.png")))) {
        return false;
    }
    return image.initWithImageFile(dir.file("source.png").c_str(), GEImage::kFormatPng);
}

Bytes pixelsOf(GEImage& image) {
    return Bytes(image.getData(), image.getData() + image.getDataLength());
}

Bytes rawImage(int width, int height) {
    Bytes rgba;
    // Smooth, so that a JPEG of it stays close.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each channel changes by at most one step per pixel. For width 16, red runs 0, 15, 31
            // … 239, blue stays within 113..143, and alpha is always 255.
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(x * 255 / width), static_cast<unsigned char>(y * 255 / height),
                         static_cast<unsigned char>(128 + x - y), 255});
        }
    }
    return rgba;
}

bool leftoverTemporaryFiles(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // Any name containing ".tmp-" counts as a staging file left beside a target.
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ImageSaveTest, SavedPngPassesPngcheckAndReadsBackTheSamePixels) {
    if (!hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    TempDir dir;
    GEImage image;
    ASSERT_TRUE(loadToolMadePng(dir, image));
    // The loaded bytes are premultiplied, which the straight-alpha comparison below has to allow
    // for.
    ASSERT_TRUE(image.isPremultipliedAlpha());
    const std::string saved = dir.file("saved.png");
    ASSERT_TRUE(image.saveToFile(saved.c_str(), false));

    const Bytes file = readFile(saved);
    // Colour type 6 in IHDR is RGBA, so alpha is written when the second argument is false.
    EXPECT_EQ(pngColorType(file), 6);
    if (hasTool("pngcheck")) {
        std::string report;
        EXPECT_TRUE(runCommand("pngcheck " + quoted(saved), &report)) << report;
    }
    // The file holds straight alpha: what the tool reads equals the source.
    ASSERT_TRUE(runCommand("convert " + quoted(saved) + " -depth 8 rgba:" + quoted(dir.file("saved.rgba"))));
    ASSERT_TRUE(runCommand("convert " + quoted(dir.file("source.png")) + " -depth 8 rgba:" +
                           quoted(dir.file("source.rgba"))));
    const Bytes savedPixels = readFile(dir.file("saved.rgba"));
    const Bytes sourcePixels = readFile(dir.file("source.rgba"));
    ASSERT_EQ(savedPixels.size(), sourcePixels.size());
    for (std::size_t i = 0; i < savedPixels.size(); i += 4) {
        if (sourcePixels[i + 3] == 0) {
            continue;  // a clear pixel has no colour to keep
        }
        // The tolerance is 255 / alpha + 1. That allows 2 for alpha 255, 200 and 128, 4 for alpha
        // 77 and 86 for alpha 3.
        for (int k = 0; k < 4; ++k) {
            // Premultiplying loses colour precision under low alpha.
            EXPECT_NEAR(savedPixels[i + k], sourcePixels[i + k], 255 / sourcePixels[i + 3] + 1) << "pixel " << i / 4;
        }
    }

    GEImage readBack;
    ASSERT_TRUE(readBack.initWithImageFile(saved.c_str(), GEImage::kFormatPng));
    EXPECT_EQ(readBack.getWidth(), image.getWidth());
    EXPECT_EQ(readBack.getHeight(), image.getHeight());
    EXPECT_TRUE(readBack.isPremultipliedAlpha());
    // The read-back image is premultiplied again and must equal the loaded bytes exactly.
    EXPECT_EQ(pixelsOf(readBack), pixelsOf(image));
}

TEST(ImageSaveTest, ToRgbDropsAlphaAndKeepsTheColourBytes) {
    if (!hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    TempDir dir;
    GEImage image;
    ASSERT_TRUE(loadToolMadePng(dir, image));
    const std::string saved = dir.file("rgb.png");
    ASSERT_TRUE(image.saveToFile(saved.c_str(), true));
    // Colour type 2 is RGB with no alpha channel.
    EXPECT_EQ(pngColorType(readFile(saved)), 2);
    if (hasTool("pngcheck")) {
        EXPECT_TRUE(runCommand("pngcheck " + quoted(saved)));
    }
    GEImage readBack;
    ASSERT_TRUE(readBack.initWithImageFile(saved.c_str(), GEImage::kFormatPng));
    EXPECT_FALSE(readBack.isPremultipliedAlpha());
    const Bytes before = pixelsOf(image);
    const Bytes after = pixelsOf(readBack);
    ASSERT_EQ(before.size(), after.size());
    // The saved colour bytes are compared with the premultiplied bytes in memory, so they are
    // written unchanged rather than divided back by alpha, and alpha reads back as 255.
    for (std::size_t i = 0; i < before.size(); i += 4) {
        EXPECT_EQ(Bytes(after.begin() + i, after.begin() + i + 3), Bytes(before.begin() + i, before.begin() + i + 3));
        EXPECT_EQ(after[i + 3], 255);
    }
}

// ".png" anywhere in the path means PNG; any other path gets a JPEG that
// djpeg reads back close to the image.
TEST(ImageSaveTest, TheFormatFollowsThePath) {
    TempDir dir;
    const Bytes raw = rawImage(16, 16);
    GEImage image;
    ASSERT_TRUE(image.initWithRawData(raw.data(), 16, 16, 8));

    const struct {
        const char* name;
        bool png;
    } cases[] = {{"a.png", true}, {"b.png.bak", true}, {"c.jpg", false}, {"d.jpeg", false}, {"e", false}};
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(image.saveToFile(path.c_str(), false)) << c.name;
        const Bytes file = readFile(path);
        ASSERT_GT(file.size(), 8u) << c.name;
        // 0x89 followed by 'P' begins the PNG signature; 0xFF 0xD8 is the JPEG start-of-image
        // marker.
        if (c.png) {
            EXPECT_EQ(file[0], 0x89) << c.name;
            EXPECT_EQ(file[1], 'P') << c.name;
        } else {
            EXPECT_EQ(file[0], 0xFF) << c.name;
            EXPECT_EQ(file[1], 0xD8) << c.name;
        }
    }

    GEImage jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(dir.file("c.jpg").c_str(), GEImage::kFormatJpeg));
    EXPECT_FALSE(jpeg.isPremultipliedAlpha());
    const Bytes decoded = pixelsOf(jpeg);
    // The JPEG decodes to four bytes per pixel, like the raw input, so byte i lines up with byte
    // i.
    ASSERT_EQ(decoded.size(), raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        EXPECT_NEAR(decoded[i], raw[i], 6) << "byte " << i;
    }
    if (hasTool("djpeg")) {
        EXPECT_TRUE(runCommand("djpeg -outfile /dev/null " + quoted(dir.file("c.jpg"))));
    }
}

TEST(ImageSaveTest, FailedWritesReturnFalseAndLeaveNoFileBehind) {
    TempDir dir;
    const Bytes raw = rawImage(8, 8);
    GEImage image;
    ASSERT_TRUE(image.initWithRawData(raw.data(), 8, 8, 8));

    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(image.saveToFile(dir.file("no-such-dir/x.png").c_str(), false));
    // A folder in the way of the target: the rename fails and the folder stays.
    std::filesystem::create_directory(dir.file("taken.png"));
    EXPECT_FALSE(image.saveToFile(dir.file("taken.png").c_str(), false));
    GEImage empty;
    // A default-constructed GEImage has no pixels; the save must fail without creating empty.png.
    EXPECT_FALSE(empty.saveToFile(dir.file("empty.png").c_str(), false));
    const std::string log = ::testing::internal::GetCapturedStdout();

    // The log only has to show one "cannot write" line across the three failed saves.
    EXPECT_NE(log.find("Engine: cannot write"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
    EXPECT_FALSE(leftoverTemporaryFiles(dir));
}

// A disk that fills up mid-write (here a file-size limit) fails the save and
// keeps the file that was there before.
TEST(ImageSaveTest, DiskErrorKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("picture.png");
    writeFile(path, {'o', 'l', 'd'});
    Bytes noisy(256 * 256 * 4);
    for (std::size_t i = 0; i < noisy.size(); ++i) {
        noisy[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    }

    // The file-size limit and the ignored signal must not affect the test process, so the save
    // runs in a forked child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // 256 by 256 RGBA is 262144 bytes of pixels, against a 4096-byte limit on any file the
        // child writes.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        GEImage image;
        const bool filled = image.initWithRawData(noisy.data(), 256, 256, 8);
        const bool saved = image.saveToFile(path.c_str(), false);
        // The child exits 0 only if the data loaded and the save reported failure. _exit skips
        // exit handlers and the stdio buffers copied from the parent.
        _exit(filled && !saved ? 0 : 1);
    }
    const int status = testsupport::waitForChild(child, "the save on a full disk");
    ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report the failed write";
    // The three old bytes are still intact, so the failed save neither replaced nor truncated
    // picture.png.
    EXPECT_EQ(readFile(path), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(leftoverTemporaryFiles(dir));
}

}  // namespace
