/*
 * Loads, renders and saves GEImage pixels on Linux. Image files are resolved and read through
 * GEFileUtils and decoded by the PNG or JPEG codec chosen from the data's signature; raw pixel
 * blocks are copied after a size check; strings are measured line by line and drawn into a zeroed
 * RGBA bitmap with a system or custom font. Each successful path ends in fill, which takes a
 * four-bytes-per-pixel buffer and records size, depth and premultiplication. saveToFile reads that
 * buffer back, undoing premultiplication for PNG with alpha or dropping the fourth byte for RGB
 * output.
 */
#include "engine/core/GEImage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/linux/AtomicFileWriter.h"
#include "engine/platform/linux/CustomFontDrawingHelper.h"
#include "engine/platform/linux/CustomFontManager.h"
#include "engine/platform/linux/DecodedImage.h"
#include "engine/platform/linux/FontFace.h"
#include "engine/platform/linux/JpegCodec.h"
#include "engine/platform/linux/PngCodec.h"
#include "engine/platform/linux/SystemFonts.h"

namespace engine {

namespace {

// The font that stands in for a name nobody knows.
constexpr const char* kFallbackFontName = "MarkerFelt-Wide";
// "No limit" for a measuring box side.
constexpr double kUnlimitedBoxSide = 2147483648.0;
// Passed to JpegCodec::encode for every save whose path does not contain ".png".
constexpr int kJpegQuality = 100;

// "a\nb\n" gives "a", "b" and an empty last line, which is still measured; text without a newline
// gives one line.
std::vector<std::string> splitLines(const char* text) {
    std::vector<std::string> lines;
    const char* start = text;
    while (true) {
        const char* newline = std::strchr(start, '\n');
        if (newline == nullptr) {
            lines.emplace_back(start);
            return lines;
        }
        lines.emplace_back(start, newline);
        start = newline + 1;
    }
}

// Only the low four bits count: 0x32 gives Right, 0x33 Centre, any value other than 2 or 3 Left.
TextAlignment horizontalAlignment(int alignment) {
    switch (alignment & 0x0F) {
        case 2:
            return TextAlignment::Right;
        case 3:
            return TextAlignment::Centre;
        default:
            return TextAlignment::Left;
    }
}

}  // namespace

GEImage::GEImage()
    : m_width(0), m_height(0), m_bitsPerComponent(0), m_hasAlpha(false), m_premultiplied(false) {}

GEImage::~GEImage() = default;

unsigned int GEImage::getWidth() {
    return m_width;
}

unsigned int GEImage::getHeight() {
    return m_height;
}

int GEImage::getBitsPerComponent() {
    return m_bitsPerComponent;
}

std::size_t GEImage::getDataLength() const {
    // Four bytes per pixel whatever bitsPerComponent says; 0 while no pixels are held.
    return m_data.empty() ? 0 : static_cast<std::size_t>(m_width) * m_height * 4;
}

void GEImage::fill(std::vector<unsigned char> data, unsigned int width, unsigned int height,
                   int bitsPerComponent, bool premultiplied) {
    m_data = std::move(data);
    m_width = width;
    m_height = height;
    m_bitsPerComponent = bitsPerComponent;
    // fill marks every image as having alpha, so a PNG save without toRGB always takes the
    // four-channel branch.
    m_hasAlpha = true;
    m_premultiplied = premultiplied;
}

bool GEImage::initWithImageFile(const char* path, int format) {
    if (path == nullptr) {
        return false;
    }
    // The name is resolved before reading; a missing or zero-length file is refused the same way.
    const std::string fullPath = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(GEFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size));
    if (!data || size == 0) {
        GELog("image file %s is unreadable or empty", fullPath.c_str());
        return false;
    }
    // Width and height are 0 because the encoded data carries its own dimensions.
    return initWithImageData(data.get(), static_cast<long>(size), format, 0, 0, 8);
}

bool GEImage::initWithImageData(const void* data, long length, int format, int width, int height,
                                int bitsPerComponent) {
    if (data == nullptr || length <= 0) {
        return false;
    }
    if (format == kFormatRawData) {
        // The length is known here: never copy more pixels than were given.
        if (width > 0 && height > 0 &&
            static_cast<std::uint64_t>(length) <
                static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4) {
            GELog("raw image data of %ld bytes is too short for %d x %d pixels", length, width, height);
            return false;
        }
        return initWithRawData(data, width, height, bitsPerComponent);
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto size = static_cast<std::size_t>(length);
    DecodedImage decoded;
    bool ok = false;
    // The format argument only selects the raw path; for encoded data the bytes' signature picks
    // the codec.
    if (PngCodec::isPng(bytes, size)) {
        ok = PngCodec::decode(bytes, size, decoded);
    } else if (JpegCodec::isJpeg(bytes, size)) {
        ok = JpegCodec::decode(bytes, size, decoded);
    } else {
        GELog("image data of %ld bytes is neither PNG nor JPEG", length);
    }
    if (!ok) {
        return false;
    }
    const std::size_t pixelCount = static_cast<std::size_t>(decoded.width) * decoded.height;
    // Only pixels from a source with alpha are premultiplied, and fill records the same flag so
    // saveToFile knows to undo it.
    if (decoded.sourceHasAlpha) {
        premultiplyAlpha(decoded.pixels.data(), pixelCount);
    }
    // The decoded pixels become the image's own, uncopied: each start loads every sheet.
    fill(std::move(decoded.pixels), decoded.width, decoded.height, 8, decoded.sourceHasAlpha);
    return true;
}

bool GEImage::initWithRawData(const void* data, int width, int height, int bitsPerComponent) {
    if (data == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    // The size limit is checked before the byte count is multiplied and copied.
    if (!isImageSizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return false;
    }
    const std::size_t length = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The bytes are copied, so the caller keeps its own buffer; exactly width × height × 4 bytes
    // are read.
    fill(std::vector<unsigned char>(bytes, bytes + length), static_cast<unsigned int>(width),
         static_cast<unsigned int>(height), bitsPerComponent, false);
    return true;
}

GESize GEImage::getStringSize(const char* text, const FontFace* font, const GESize& box, bool customFont) {
    if (text == nullptr || font == nullptr) {
        return GESize();
    }
    // A side of 0 or less means no limit, given as kUnlimitedBoxSide.
    const double boxWidth = box.width > 0 ? box.width : kUnlimitedBoxSide;
    const double boxHeight = box.height > 0 ? box.height : kUnlimitedBoxSide;
    float width = 0;
    float height = 0;
    // Lines are measured separately: lines of 40×12 and 60×12 give 60×24, the widest width and the
    // summed heights.
    for (const std::string& line : splitLines(text)) {
        const GESize size =
            customFont ? CustomFontDrawingHelper::sizeOfTextInBox(
                             line.c_str(), font, GESize(static_cast<float>(boxWidth), static_cast<float>(boxHeight)))
                       : font->measure(line, boxWidth, boxHeight);
        width = std::max(width, size.width);
        height += size.height;
    }
    return GESize(width, height);
}

bool GEImage::initWithString(const char* text, int width, int height, int alignment, const char* fontName,
                             int fontSize) {
    if (text == nullptr) {
        return false;
    }
    const char* name = fontName != nullptr ? fontName : "";

    bool customFont = false;
    // Lookup order: the system font of that name, then the custom font manager (which marks
    // customFont), then the fallback name, then the system font of the size.
    std::shared_ptr<FontFace> font = SystemFonts::fontWithName(name, fontSize);
    if (!font) {
        font = CustomFontManager::sharedFontManager()->fontWithName(name, fontSize);
        customFont = font != nullptr;
    }
    if (!font) {
        // A name that is an installed family or font is kept for the retry; any other name is
        // replaced by kFallbackFontName.
        if (!SystemFonts::isInstalledFamilyOrFontName(name)) {
            name = kFallbackFontName;
        }
        font = SystemFonts::fontWithName(name, fontSize);
        if (!font) {
            font = SystemFonts::systemFontOfSize(fontSize);
        }
    }
    if (!font) {
        GELog("no font for \"%s\" at size %d", fontName != nullptr ? fontName : "(null)", fontSize);
        return false;
    }

    const GESize measured =
        getStringSize(text, font.get(), GESize(static_cast<float>(width), static_cast<float>(height)), customFont);

    int startY = 0;
    // Bits 4–7 place the text vertically, only when the box is taller than the text: for height
    // 100 and measured 40, value 1 gives startY 0, 3 gives 30 and any other 60.
    if (height > measured.height) {
        switch ((alignment >> 4) & 0x0F) {
            case 1:
                startY = 0;
                break;
            case 3:
                startY = static_cast<int>((height - measured.height) / 2);
                break;
            default:
                startY = static_cast<int>(height - measured.height);
                break;
        }
    }
    // Each side is the requested one if it exceeds the measured size, otherwise the measured size
    // truncated: width 0 with 57.6 measured gives 57.
    const auto imageWidth =
        static_cast<long long>(width > 0 && width > measured.width ? static_cast<float>(width) : measured.width);
    const auto imageHeight =
        static_cast<long long>(height > 0 && height > measured.height ? static_cast<float>(height) : measured.height);
    // Empty text measures 0, which lands here and fails without a log line.
    if (imageWidth <= 0 || imageHeight <= 0) {
        // An empty label is common and harmless; only text that should have shown is worth a line.
        if (text[0] != '\0') {
            GELog("text \"%.32s\" has nothing to draw", text);
        }
        return false;
    }
    // Checked before the pixel buffer is allocated.
    if (!isImageSizeAllowed(static_cast<std::uint64_t>(imageWidth), static_cast<std::uint64_t>(imageHeight))) {
        return false;
    }

    const std::size_t length = static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight) * 4;
    // The vector starts with every byte zero, so anything the font does not draw stays zero.
    std::vector<unsigned char> pixels(length);
    const TextBitmap bitmap{pixels.data(), static_cast<int>(imageWidth), static_cast<int>(imageHeight)};
    const TextAlignment horizontal = horizontalAlignment(alignment);
    if (customFont) {
        CustomFontDrawingHelper::drawText(text,
                                          GERect(0, static_cast<float>(startY), static_cast<float>(imageWidth),
                                                 static_cast<float>(imageHeight)),
                                          font.get(), LineBreakMode::WordWrap, horizontal, bitmap);
    } else {
        font->draw(text, bitmap, 0, startY, bitmap.width, bitmap.height, LineBreakMode::WordWrap, horizontal);
    }
    // Text bitmaps are marked premultiplied, so a PNG save unpremultiplies them.
    fill(std::move(pixels), static_cast<unsigned int>(imageWidth), static_cast<unsigned int>(imageHeight), 8, true);
    return true;
}

bool GEImage::saveToFile(const char* path, bool toRGB) {
    if (path == nullptr || m_data.empty() || m_width == 0 || m_height == 0) {
        GELog("cannot save an empty image to %s", path != nullptr ? path : "(null)");
        return false;
    }
    // ".png" anywhere in the path chooses PNG, so "a.png.jpg" is written as PNG.
    const bool asPng = std::strstr(path, ".png") != nullptr;
    const std::size_t pixelCount = static_cast<std::size_t>(m_width) * m_height;
    std::vector<unsigned char> encoded;
    bool ok = false;
    if (asPng && !toRGB && m_hasAlpha) {
        // PNG keeps straight alpha.
        std::vector<unsigned char> rgba(m_data.begin(), m_data.begin() + pixelCount * 4);
        if (m_premultiplied) {
            unpremultiplyAlpha(rgba.data(), pixelCount);
        }
        ok = PngCodec::encode(rgba.data(), m_width, m_height, 4, encoded);
    } else {
        // The RGB branch copies the first three bytes of each pixel and drops the fourth, with no
        // unpremultiplication.
        std::vector<unsigned char> rgb(pixelCount * 3);
        for (std::size_t i = 0; i < pixelCount; ++i) {
            std::memcpy(&rgb[i * 3], &m_data[i * 4], 3);
        }
        ok = asPng ? PngCodec::encode(rgb.data(), m_width, m_height, 3, encoded)
                   : JpegCodec::encode(rgb.data(), m_width, m_height, kJpegQuality, encoded);
    }
    if (!ok) {
        GELog("image could not be encoded for %s", path);
        return false;
    }
    // Written through AtomicFileWriter, like the other writers here.
    return AtomicFileWriter::write(path, encoded.data(), encoded.size());
}

}  // namespace engine
