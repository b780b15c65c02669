/*
 * Checks GEImage decoding of PNG and JPEG data against external tools. ImageMagick's convert and
 * the cjpeg/djpeg pair write the test files and report the pixels they decode, and the engine's
 * pixels must match them, premultiplied wherever the file has transparency. Further tests cut or
 * damage tool-made files, forge huge header sizes, and feed raw, missing or empty data, each
 * expecting failure with a logged message and an empty image. Tests whose tool is not installed
 * are skipped rather than failed. Temporary folders, commands, file I/O and PNG header readers
 * come from ImageTestSupport.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GEImage.h"
#include "engine/platform/linux/DecodedImage.h"
#include "tests/engine/platform/linux/ImageTestSupport.h"

using namespace engine;
using namespace imagetest;

namespace {

// 5 columns let the alpha table of five entries appear once in every row.
constexpr int kWidth = 5;
constexpr int kHeight = 3;

// RGBA pixels with opaque, transparent and half-transparent ones of every colour.
Bytes sourcePixels() {
    // Red runs 30 to 190 across a row, green is 20, 110 or 200 by row, and blue falls from 255 to
    // 255 − 37 × 6 = 33, so every value stays within a byte.
    Bytes rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            rgba.push_back(static_cast<unsigned char>(40 * x + 30));
            rgba.push_back(static_cast<unsigned char>(90 * y + 20));
            rgba.push_back(static_cast<unsigned char>(255 - 37 * (x + y)));
            const unsigned char alphas[] = {255, 0, 128, 200, 1};
            // The alpha index (x + y) % 5 shifts by one per row, so each row holds all five alphas
            // in a different order.
            rgba.push_back(alphas[(x + y) % 5]);
        }
    }
    return rgba;
}

// Copies red into all three channels and keeps alpha, so a grey file holds exactly these values
// and decodes back without loss.
Bytes greyPixels(const Bytes& rgba) {
    Bytes grey;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        grey.push_back(rgba[i]);
        grey.push_back(rgba[i]);
        grey.push_back(rgba[i]);
        grey.push_back(rgba[i + 3]);
    }
    return grey;
}

// One PNG kind: how the tool is asked to write it, what its header must then report, and how far
// decoded channels may differ from the tool's readout.
struct PngCase {
    const char* name;
    bool greyInput;   // feed grey+alpha pixels to the tool
    const char* options;  // what ImageMagick is asked to write
    int colorType;    // what the file must then say
    int bitDepth;
    bool hasAlpha;    // alpha channel or tRNS
    // Allowed difference per colour channel; the 16-bit cases allow 1 for the reduction to 8 bits.
    int tolerance;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PngCase& c, std::ostream* out) {
    *out << c.name;
}

// colorType follows the PNG header's colour types: 6 RGBA, 2 RGB, 0 grey, 4 grey with alpha, 3
// palette. options goes directly before the quoted output name, so the -define cases end in a
// space, and the others end in an ImageMagick format prefix such as "PNG32:".
const PngCase kPngCases[] = {
    {"rgba8", false, "PNG32:", 6, 8, true, 0},
    {"rgb8", false, "-alpha off PNG24:", 2, 8, false, 0},
    {"grey8", true, "-alpha off -define png:color-type=0 -define png:bit-depth=8 ", 0, 8, false, 0},
    {"grey_alpha8", true, "-define png:color-type=4 -define png:bit-depth=8 ", 4, 8, true, 0},
    {"palette_with_transparency", false, "PNG8:", 3, 8, true, 0},
    {"palette_opaque", false, "-alpha off PNG8:", 3, 8, false, 0},
    {"rgba16", false, "-depth 16 PNG64:", 6, 16, true, 1},
    {"rgb16", false, "-alpha off -depth 16 PNG48:", 2, 16, false, 1},
    {"grey16", true, "-alpha off -define png:color-type=0 -define png:bit-depth=16 ", 0, 16, false, 1},
    {"interlaced_rgba", false, "-interlace PNG PNG32:", 6, 8, true, 0},
};

class PngDecodeTest : public ::testing::TestWithParam<PngCase> {};

// Each PNG kind the tool writes decodes to the pixels the tool reads back
// from it, with colour premultiplied wherever the file has transparency.
TEST_P(PngDecodeTest, DecodesToThePixelsImageMagickReports) {
    if (!hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    const PngCase& c = GetParam();
    TempDir dir;
    const Bytes input = c.greyInput ? greyPixels(sourcePixels()) : sourcePixels();
    writeFile(dir.file("in.rgba"), input);
    const std::string png = dir.file("case.png");
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    // The input is raw 8-bit RGBA of size "5x3".
    ASSERT_TRUE(runCommand("convert -size " + size + " -depth 8 rgba:" + quoted(dir.file("in.rgba")) + " " +
                           c.options + quoted(png)));
    const Bytes file = readFile(png);
    // Stops the case if the tool chose another kind, which would leave the intended decoder path
    // untested.
    ASSERT_EQ(pngColorType(file), c.colorType) << "the tool wrote another PNG kind than asked for";
    ASSERT_EQ(pngBitDepth(file), c.bitDepth);
    // The tool's own decode to 8-bit RGBA is the reference the engine's pixels are compared with.
    ASSERT_TRUE(runCommand("convert " + quoted(png) + " -depth 8 rgba:" + quoted(dir.file("out.rgba"))));
    const Bytes reported = readFile(dir.file("out.rgba"));
    ASSERT_EQ(reported.size(), static_cast<std::size_t>(kWidth * kHeight * 4));

    GEImage image;
    // kFormatOther leaves the format to be detected from the bytes; width and height are 0 because
    // the file header supplies them.
    ASSERT_TRUE(image.initWithImageData(file.data(), static_cast<long>(file.size()), GEImage::kFormatOther, 0, 0, 8));
    EXPECT_EQ(image.getWidth(), static_cast<unsigned int>(kWidth));
    EXPECT_EQ(image.getHeight(), static_cast<unsigned int>(kHeight));
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    // Every kind decodes to four channels, even opaque ones; only files with an alpha channel or
    // tRNS are premultiplied.
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(image.isPremultipliedAlpha(), c.hasAlpha);
    ASSERT_EQ(image.getDataLength(), reported.size());
    const unsigned char* data = image.getData();
    for (std::size_t i = 0; i < reported.size(); i += 4) {
        const int alpha = reported[i + 3];
        EXPECT_EQ(data[i + 3], alpha) << "pixel " << i / 4;
        for (int k = 0; k < 3; ++k) {
            // For example, red 200 at alpha 128 is expected as 100, as in the premultiply test
            // below.
            const int expected = c.hasAlpha ? premultiplied(reported[i + k], alpha) : reported[i + k];
            EXPECT_NEAR(data[i + k], expected, c.tolerance) << "pixel " << i / 4 << " channel " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngDecodeTest, ::testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes a binary PPM of the pixels for cjpeg.
void writePpm(const std::string& path, const Bytes& rgb, int width, int height) {
    // Binary PPM header: magic P6, width and height, maxval 255, then raw RGB bytes.
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    writeFile(path, bytes);
}

// Pixels of a binary PGM or PPM as djpeg writes them, as RGB.
Bytes readNetpbm(const std::string& path, int& width, int& height) {
    const Bytes bytes = readFile(path);
    std::size_t at = 0;
    int fields = 0;
    std::string token;
    std::vector<int> numbers;
    std::string magic;
    // The loop ends on the whitespace after maxval, so at then points at the first pixel byte.
    while (at < bytes.size() && fields < 4) {
        const char ch = static_cast<char>(bytes[at++]);
        if (ch == '#') {
            while (at < bytes.size() && bytes[at] != '\n') {
                ++at;
            }
        } else if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!token.empty()) {
                if (fields == 0) {
                    magic = token;
                } else {
                    numbers.push_back(std::atoi(token.c_str()));
                }
                ++fields;
                token.clear();
            }
        } else {
            token += ch;
        }
    }
    if (numbers.size() != 3) {
        return {};
    }
    width = numbers[0];
    height = numbers[1];
    Bytes rgb;
    for (std::size_t i = at; i < bytes.size(); ++i) {
        const int copies = magic == "P5" ? 3 : 1;
        for (int k = 0; k < copies; ++k) {
            rgb.push_back(bytes[i]);
        }
    }
    return rgb;
}

// A smooth picture, kind to JPEG.
Bytes gradient(int width, int height) {
    Bytes rgb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<unsigned char>(x * 255 / (width - 1)));
            rgb.push_back(static_cast<unsigned char>(y * 255 / (height - 1)));
            rgb.push_back(static_cast<unsigned char>(128 + (x - y) / 2));
        }
    }
    return rgb;
}

struct JpegCase {
    const char* name;
    const char* options;
};

void PrintTo(const JpegCase& c, std::ostream* out) {
    *out << c.name;
}

// The options go to cjpeg; "-grayscale" makes a single-channel file, which djpeg writes out as P5.
const JpegCase kJpegCases[] = {
    {"baseline", "-quality 90"},
    {"progressive", "-quality 90 -progressive"},
    {"grey", "-quality 90 -grayscale"},
    {"restart_markers", "-quality 75 -restart 1"},
};

class JpegDecodeTest : public ::testing::TestWithParam<JpegCase> {};

// A JPEG decodes opaque and not premultiplied, to what djpeg reports for it
// and close to the picture that was compressed.
TEST_P(JpegDecodeTest, DecodesToThePixelsDjpegReports) {
    if (!hasTool("cjpeg") || !hasTool("djpeg")) {
        GTEST_SKIP() << "cjpeg/djpeg are not installed";
    }
    constexpr int width = 24;
    constexpr int height = 16;
    TempDir dir;
    const Bytes original = gradient(width, height);
    writePpm(dir.file("in.ppm"), original, width, height);
    const std::string jpeg = dir.file("case.jpg");
    ASSERT_TRUE(runCommand(std::string("cjpeg ") + GetParam().options + " -outfile " + quoted(jpeg) + " " +
                           quoted(dir.file("in.ppm"))));
    // djpeg's PNM output is the reference; for the grey case it is a PGM, which readNetpbm expands
    // to RGB.
    ASSERT_TRUE(runCommand("djpeg -pnm -outfile " + quoted(dir.file("out.pnm")) + " " + quoted(jpeg)));
    int reportedWidth = 0;
    int reportedHeight = 0;
    const Bytes reported = readNetpbm(dir.file("out.pnm"), reportedWidth, reportedHeight);
    ASSERT_EQ(reportedWidth, width);
    ASSERT_EQ(reportedHeight, height);
    ASSERT_EQ(reported.size(), original.size());

    GEImage image;
    const Bytes file = readFile(jpeg);
    ASSERT_TRUE(image.initWithImageData(file.data(), static_cast<long>(file.size()), GEImage::kFormatJpeg, 0, 0, 8));
    EXPECT_EQ(image.getWidth(), static_cast<unsigned int>(width));
    EXPECT_EQ(image.getHeight(), static_cast<unsigned int>(height));
    // A JPEG decodes with a full alpha channel of 255 and is never premultiplied.
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
    const unsigned char* data = image.getData();
    // The grey file cannot match the colour picture, so it is compared only with djpeg's output.
    const bool grey = std::string(GetParam().name) == "grey";
    for (int i = 0; i < width * height; ++i) {
        EXPECT_EQ(data[i * 4 + 3], 255) << "pixel " << i;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(data[i * 4 + k], reported[i * 3 + k], 2) << "pixel " << i << " channel " << k;
            if (!grey) {
                // Compression is lossy, so the source picture is matched only within 24; djpeg's
                // output is matched within 2.
                EXPECT_NEAR(data[i * 4 + k], original[i * 3 + k], 24) << "pixel " << i << " channel " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegDecodeTest, ::testing::ValuesIn(kJpegCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Straight colour of a semi-transparent pixel is multiplied by its alpha.
TEST(ImagePremultiplyTest, SemiTransparentPixelsArePremultiplied) {
    if (!hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    TempDir dir;
    // The expected values are each channel × alpha / 255: 200 × 128 / 255 ≈ 100 and 90 × 51 / 255
    // = 18. The fully transparent white becomes all zero and the opaque pixel is unchanged.
    const Bytes pixels = {200, 100, 50, 128, 255, 255, 255, 0, 255, 128, 0, 255, 90, 60, 30, 51};
    writeFile(dir.file("in.rgba"), pixels);
    ASSERT_TRUE(runCommand("convert -size 4x1 -depth 8 rgba:" + quoted(dir.file("in.rgba")) + " PNG32:" +
                           quoted(dir.file("p.png"))));
    GEImage image;
    ASSERT_TRUE(image.initWithImageFile(dir.file("p.png").c_str(), GEImage::kFormatPng));
    ASSERT_TRUE(image.isPremultipliedAlpha());
    const Bytes expected = {100, 50, 25, 128, 0, 0, 0, 0, 255, 128, 0, 255, 18, 12, 6, 51};
    EXPECT_EQ(Bytes(image.getData(), image.getData() + image.getDataLength()), expected);
}

// Writes the 5 × 3 source pixels as good.png in dir and returns its bytes; ImageFileTest reads the
// same file by name.
Bytes toolMadePng(const TempDir& dir) {
    writeFile(dir.file("in.rgba"), sourcePixels());
    runCommand("convert -size 5x3 -depth 8 rgba:" + quoted(dir.file("in.rgba")) + " PNG32:" +
               quoted(dir.file("good.png")));
    return readFile(dir.file("good.png"));
}

// A 32 × 32 gradient compressed at quality 80, saved as good.jpg.
Bytes toolMadeJpeg(const TempDir& dir) {
    writePpm(dir.file("in.ppm"), gradient(32, 32), 32, 32);
    runCommand("cjpeg -quality 80 -outfile " + quoted(dir.file("good.jpg")) + " " + quoted(dir.file("in.ppm")));
    return readFile(dir.file("good.jpg"));
}

// Fails, logs with the engine's prefix and leaves the image empty.
void expectRefused(const Bytes& bytes, const std::string& expectedLog, const std::string& what) {
    GEImage image;
    ::testing::internal::CaptureStdout();
    const bool ok = image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), GEImage::kFormatOther, 0,
                                            0, 8);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok) << what;
    EXPECT_NE(log.find("Engine: "), std::string::npos) << what;
    EXPECT_NE(log.find(expectedLog), std::string::npos) << what << ": " << log;
    EXPECT_EQ(image.getData(), nullptr) << what;
    EXPECT_EQ(image.getWidth(), 0u) << what;
}

TEST(ImageCorruptDataTest, TruncatedPngAndJpegFailWithALoggedError) {
    if (!hasImageMagick() || !hasTool("cjpeg")) {
        GTEST_SKIP() << "ImageMagick or cjpeg is not installed";
    }
    TempDir dir;
    for (const Bytes& good : {toolMadePng(dir), toolMadeJpeg(dir)}) {
        ASSERT_GT(good.size(), 40u);
        // 0x89 is the first byte of the PNG signature; a JPEG starts with 0xFF.
        const bool png = good[0] == 0x89;
        // Cuts inside the signature, in the first header, at half, 14 bytes from the end, and 2
        // bytes from the end. For a PNG the last two cuts fall before and inside the closing
        // 12-byte IEND chunk; for a JPEG the last cut drops its final two bytes.
        for (std::size_t keep : {std::size_t{4}, std::size_t{20}, good.size() / 2, good.size() - 14, good.size() - 2}) {
            expectRefused(Bytes(good.begin(), good.begin() + static_cast<long>(keep)), png ? "PNG" : "JPEG",
                          (png ? "PNG cut to " : "JPEG cut to ") + std::to_string(keep));
        }
    }
}

TEST(ImageCorruptDataTest, DamagedPixelDataFailsWithALoggedError) {
    if (!hasImageMagick() || !hasTool("cjpeg")) {
        GTEST_SKIP() << "ImageMagick or cjpeg is not installed";
    }
    TempDir dir;
    Bytes png = toolMadePng(dir);
    // A byte inside the first IDAT's data: its CRC no longer matches.
    std::size_t idat = 8;
    while (idat + 8 < png.size() && std::string(png.begin() + idat + 4, png.begin() + idat + 8) != "IDAT") {
        idat += 12 + (png[idat] << 24 | png[idat + 1] << 16 | png[idat + 2] << 8 | png[idat + 3]);
    }
    ASSERT_LT(idat + 10, png.size());
    // idat + 10 is the third data byte of the chunk, past its 8-byte length and type.
    png[idat + 10] ^= 0x5A;
    expectRefused(png, "PNG error", "PNG with a damaged IDAT");

    // Garbage in a JPEG's entropy-coded data after the headers.
    Bytes jpeg = toolMadeJpeg(dir);
    std::size_t scan = 2;
    // Looks for the FF DA start-of-scan marker; the entropy-coded data follows its header.
    while (scan + 1 < jpeg.size() && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA)) {
        ++scan;
    }
    ASSERT_LT(scan + 40, jpeg.size());
    // From 20 bytes past the marker, FF D0 to FF D7 pairs are written every 3 bytes, stopping
    // before the file's last two bytes.
    for (std::size_t i = scan + 20; i < jpeg.size() - 2; i += 3) {
        jpeg[i] = 0xFF;
        jpeg[i + 1] = static_cast<unsigned char>(0xD0 + i % 8);
    }
    expectRefused(jpeg, "JPEG", "JPEG with damaged entropy data");

    // A GIF header matches neither signature, so detection itself refuses it.
    expectRefused(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "neither PNG nor JPEG", "GIF bytes");
}

// Sizes beyond the cap are refused before anything is allocated for them, and
// a size past 16 bits is never wrapped into a small one.
TEST(ImageSizeLimitTest, AbsurdSizesInAHeaderAreRefused) {
    // 65537 wraps to 1 in 16 bits, so a decoder that truncated it would see a 1-pixel image. The
    // log text shows which check refused a size: "exceeds user limit" for the decoder's side
    // limits, and "larger than allowed" for kMaxImageSide × kMaxImageSide, where each side passes
    // alone but the pixel count is over the cap.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        const char* log;
    } sizes[] = {
        {65537, 1, "exceeds user limit"},
        {kMaxImageSide + 1, 1, "exceeds user limit"},
        {1, kMaxImageSide + 1, "exceeds user limit"},
        {kMaxImageSide, kMaxImageSide, "larger than allowed"},
        {100000, 100000, "exceeds user limit"},
    };
    for (const auto& size : sizes) {
        expectRefused(pngWithHeaderSize(size.width, size.height), size.log,
                      "PNG of " + std::to_string(size.width) + " x " + std::to_string(size.height));
    }
    ::testing::internal::CaptureStdout();
    // kMaxImagePixels / kMaxImageSide, rounded down, is the tallest height allowed at full width;
    // one more row is refused and exactly that height is accepted.
    EXPECT_FALSE(isImageSizeAllowed(kMaxImageSide, kMaxImagePixels / kMaxImageSide + 1));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("larger than allowed"), std::string::npos);
    EXPECT_TRUE(isImageSizeAllowed(kMaxImageSide, kMaxImagePixels / kMaxImageSide));
}

TEST(ImageSizeLimitTest, JpegHeaderWithAHugeSizeIsRefused) {
    if (!hasTool("cjpeg")) {
        GTEST_SKIP() << "cjpeg is not installed";
    }
    TempDir dir;
    Bytes jpeg = toolMadeJpeg(dir);
    std::size_t frame = 2;
    // Finds a baseline (FF C0) or progressive (FF C2) frame header.
    while (frame + 8 < jpeg.size() && !(jpeg[frame] == 0xFF && (jpeg[frame + 1] == 0xC0 || jpeg[frame + 1] == 0xC2))) {
        ++frame;
    }
    ASSERT_LT(frame + 8, jpeg.size());
    // Height and width of the frame header: 60000 x 60000.
    jpeg[frame + 5] = 0xEA, jpeg[frame + 6] = 0x60, jpeg[frame + 7] = 0xEA, jpeg[frame + 8] = 0x60;
    expectRefused(jpeg, "larger than allowed", "JPEG of 60000 x 60000");
}

// good.png holds the 5 × 3 source pixels. A missing file and an empty file both fail, and the log
// names each file.
TEST(ImageFileTest, ReadsAFileAndRefusesAMissingOrEmptyOne) {
    if (!hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    TempDir dir;
    toolMadePng(dir);
    GEImage image;
    EXPECT_TRUE(image.initWithImageFile(dir.file("good.png").c_str(), GEImage::kFormatPng));
    EXPECT_EQ(image.getWidth(), 5u);
    EXPECT_EQ(image.getHeight(), 3u);

    writeFile(dir.file("empty.png"), {});
    ::testing::internal::CaptureStdout();
    GEImage missing;
    EXPECT_FALSE(missing.initWithImageFile(dir.file("missing.png").c_str(), GEImage::kFormatPng));
    GEImage empty;
    EXPECT_FALSE(empty.initWithImageFile(dir.file("empty.png").c_str(), GEImage::kFormatPng));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("missing.png"), std::string::npos);
    EXPECT_NE(log.find("empty.png"), std::string::npos);
    EXPECT_EQ(missing.getData(), nullptr);
    EXPECT_EQ(empty.getData(), nullptr);
}

// Raw data is copied as given: 3 × 1 pixels take 12 bytes at four per pixel, and bits per
// component stay 5 as passed. The differing pointer shows the image holds its own copy.
TEST(ImageRawDataTest, CopiesRawPixelsAndRefusesAnEmptySize) {
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    GEImage image;
    ASSERT_TRUE(image.initWithImageData(pixels.data(), static_cast<long>(pixels.size()), GEImage::kFormatRawData, 3, 1,
                                        5));
    EXPECT_EQ(image.getWidth(), 3u);
    EXPECT_EQ(image.getHeight(), 1u);
    EXPECT_EQ(image.getBitsPerComponent(), 5);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_EQ(Bytes(image.getData(), image.getData() + image.getDataLength()), pixels);
    EXPECT_NE(image.getData(), pixels.data());

    // A zero or negative width or height is refused before any data is kept.
    for (const auto& size : {std::pair<int, int>{0, 1}, {1, 0}, {-3, 2}}) {
        GEImage empty;
        EXPECT_FALSE(empty.initWithRawData(pixels.data(), size.first, size.second, 8));
        EXPECT_EQ(empty.getData(), nullptr);
    }
    GEImage none;
    // Null data, 11 bytes where 3 × 1 needs 12, and a PNG of length 0 are all refused.
    EXPECT_FALSE(none.initWithImageData(nullptr, 12, GEImage::kFormatRawData, 3, 1, 8));
    EXPECT_FALSE(none.initWithImageData(pixels.data(), 11, GEImage::kFormatRawData, 3, 1, 8));
    EXPECT_EQ(none.getData(), nullptr);
    EXPECT_FALSE(none.initWithImageData(pixels.data(), 0, GEImage::kFormatPng, 0, 0, 8));
}

}  // namespace
