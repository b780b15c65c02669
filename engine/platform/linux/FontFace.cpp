/*
 * Turns UTF-8 text into wrapped lines and white, premultiplied glyph pixels using FreeType. The
 * factories open each face once per cache key into a shared LoadedFace kept in a process-wide map.
 * Each FontFace pairs that face with one pixel size, so several FontFace objects can share one
 * FT_Face and its per-size advance tables. Because the FT_Face is shared, measure, draw and
 * getLineHeight call selectSize to set this object's size before reading metrics or loading
 * glyphs. Layout splits the decoded text at newlines and wraps each paragraph at spaces using
 * cached 26.6 advances; draw then rasterises the lines glyph by glyph into the target buffer.
 */
#include "engine/platform/linux/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

// Pushed by decodeUtf8 once for each malformed lead byte or broken sequence.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Owns one FT_Library. A failed FT_Init_FreeType leaves get() null, and the factories check for
// that before opening a face.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            GELog("FreeType could not be initialised");
        }
    }
    ~FreeTypeLibrary() {
        if (m_library != nullptr) {
            FT_Done_FreeType(m_library);
        }
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return m_library; }

    // Creates one library for the process on first call. Each LoadedFace holds a shared_ptr to it,
    // so the FT_Library is released only after the last face using it, whatever order statics are
    // destroyed in.
    static std::shared_ptr<FreeTypeLibrary> shared() {
        static const std::shared_ptr<FreeTypeLibrary> library = std::make_shared<FreeTypeLibrary>();
        return library;
    }

private:
    FT_Library m_library = nullptr;
};

// Example: bytes C3 A9 give lead C3, so extra is 1 and code is 0x03; the continuation byte then
// makes (0x03 << 6) | 0x29 = 0xE9.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    // Each loop pass consumes at least one byte and pushes one code point, so the output never has
    // more characters than the input has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead of F8 and above costs one replacement character
            // and one byte.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        int taken = 0;
        // Stops at the end of the text or at the first byte not of the form 10xxxxxx, so a
        // truncated sequence never swallows the lead byte of the next character.
        while (taken < extra && i + 1 + taken < text.size() &&
               (static_cast<unsigned char>(text[i + 1 + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + 1 + taken]) & 0x3F);
            ++taken;
        }
        // Rejects truncated, overlong (C0 80 decodes to 0, below the minimum 0x80), out-of-range
        // and surrogate values.
        if (taken < extra || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacementCharacter);
            // Skips only the lead and the continuation bytes actually read, so the byte that broke
            // the sequence is examined again as a new lead.
            i += 1 + taken;
            continue;
        }
        out.push_back(code);
        i += 1 + extra;
    }
    return out;
}

// 26.6 fixed point has 64 units per pixel. For non-negative values this rounds up: 64 gives 1 and
// 65 gives 2.
long roundUpToPixels(long value26_6) {
    return (value26_6 + 63) / 64;
}

}  // namespace

// One opened FT_Face, shared by every FontFace made from the same cache key, whatever its pixel
// size.
struct FontFace::LoadedFace {
    // Keeps the FT_Library alive for as long as this face is open.
    std::shared_ptr<FreeTypeLibrary> library;
    std::vector<unsigned char> bytes;  // backs the face when it was opened from memory
    // Null until FreeType opens the face; the destructor frees it only when set.
    FT_Face face = nullptr;
    // Advance of each character, per pixel size, in 26.6 units.
    std::map<int, std::unordered_map<char32_t, long>> advances;

    LoadedFace() = default;
    LoadedFace(const LoadedFace&) = delete;
    LoadedFace& operator=(const LoadedFace&) = delete;
    // Runs when the last holder lets go, whether that is the cache entry or a FontFace.
    ~LoadedFace() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

namespace {

// Opened faces stay open for the whole run: labels re-render often.
std::map<std::string, std::shared_ptr<FontFace::LoadedFace>>& faceCache() {
    // Keyed by "path#index" for files and by the caller's key for data; both kinds share this map.
    static std::map<std::string, std::shared_ptr<FontFace::LoadedFace>> cache;
    return cache;
}

// A face with only colour bitmap strikes (an emoji font) has one fixed size,
// far from the sizes labels ask for, and colour the white text drawing cannot
// keep: it is refused, once with a logged line, as a missing font would be.
bool refusedAsColourBitmapOnly(const std::string& name, FT_Face face) {
    // Scalable fonts and bitmap fonts without colour pass; only non-scalable colour fonts are
    // refused.
    if (FT_IS_SCALABLE(face) || !FT_HAS_COLOR(face)) {
        return false;
    }
    // Names already logged. A refused face is never cached, so each request reopens and refuses
    // it, but only the first request logs.
    static std::set<std::string> reported;
    if (reported.insert(name).second) {
        GELog("font %s has only colour bitmaps of fixed sizes and is not used", name.c_str());
    }
    return true;
}

// Accepts 1 to 2048 pixels and logs anything else; every factory returns null on false.
bool isUsablePixelSize(int pixelSize) {
    // Sizes beyond this make no sense on any screen and only cost memory.
    constexpr int kMaxPixelSize = 2048;
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
        GELog("font size %d is out of range", pixelSize);
        return false;
    }
    return true;
}

}  // namespace

FontFace::FontFace(std::shared_ptr<LoadedFace> face, int pixelSize) : m_face(std::move(face)), m_pixelSize(pixelSize) {}

// A failed or refused face is not cached, so the next call with the same path and index opens the
// file again.
std::shared_ptr<FontFace> FontFace::fromFile(const std::string& path, int index, int pixelSize) {
    if (!isUsablePixelSize(pixelSize)) {
        return nullptr;
    }
    // Example: path "/fonts/a.ttc" with index 2 gives the key "/fonts/a.ttc#2". The pixel size is
    // not part of the key.
    const std::string key = path + "#" + std::to_string(index);
    auto& cache = faceCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        auto loaded = std::make_shared<LoadedFace>();
        loaded->library = FreeTypeLibrary::shared();
        if (loaded->library->get() == nullptr ||
            FT_New_Face(loaded->library->get(), path.c_str(), index, &loaded->face) != 0) {
            // On return, loaded's destructor runs, and clearing the pointer makes it call
            // FT_Done_Face only on a face that opened.
            loaded->face = nullptr;
            GELog("font file %s could not be opened", path.c_str());
            return nullptr;
        }
        // loaded goes out of scope here, which closes the refused face.
        if (refusedAsColourBitmapOnly(path, loaded->face)) {
            return nullptr;
        }
        found = cache.emplace(key, std::move(loaded)).first;
    }
    // Every call makes a new FontFace, even when the face came from the cache.
    return std::shared_ptr<FontFace>(new FontFace(found->second, pixelSize));
}

// Shares the same LoadedFace; no reopening and no cache lookup.
std::shared_ptr<FontFace> FontFace::withPixelSize(int pixelSize) const {
    if (!isUsablePixelSize(pixelSize)) {
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(m_face, pixelSize));
}

// When key is already cached, the given bytes are dropped and the cached face is used, even if the
// bytes differ. Face index is always 0.
std::shared_ptr<FontFace> FontFace::fromData(const std::string& key, std::vector<unsigned char> bytes,
                                             int pixelSize) {
    if (!isUsablePixelSize(pixelSize)) {
        return nullptr;
    }
    auto& cache = faceCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        auto loaded = std::make_shared<LoadedFace>();
        loaded->library = FreeTypeLibrary::shared();
        // Moved into the LoadedFace first, because FreeType reads from this memory for as long as
        // the face is open.
        loaded->bytes = std::move(bytes);
        // Empty bytes are refused before reaching FreeType.
        if (loaded->library->get() == nullptr || loaded->bytes.empty() ||
            FT_New_Memory_Face(loaded->library->get(), loaded->bytes.data(),
                               static_cast<FT_Long>(loaded->bytes.size()), 0, &loaded->face) != 0) {
            loaded->face = nullptr;
            GELog("font %s could not be read", key.c_str());
            return nullptr;
        }
        if (refusedAsColourBitmapOnly(key, loaded->face)) {
            return nullptr;
        }
        found = cache.emplace(key, std::move(loaded)).first;
    }
    return std::shared_ptr<FontFace>(new FontFace(found->second, pixelSize));
}

// A use count of 1 means only the cache holds the face, so erasing the entry closes it. Faces
// still held by a FontFace stay open.
void FontFace::purgeUnusedFaces() {
    auto& cache = faceCache();
    for (auto entry = cache.begin(); entry != cache.end();) {
        // erase returns the following entry, so the loop never steps past an erased one.
        entry = entry->second.use_count() == 1 ? cache.erase(entry) : std::next(entry);
    }
}

std::string FontFace::getFamilyName() const {
    // FreeType may leave family_name null; that gives an empty string.
    return m_face->face->family_name != nullptr ? m_face->face->family_name : "";
}

// Must run before reading metrics or loading glyphs, because another FontFace sharing this FT_Face
// may have set a different size. If setting the size fails and the font has no strikes, the
// previous size stays in effect.
void FontFace::selectSize() const {
    if (FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(m_pixelSize)) != 0 &&
        m_face->face->num_fixed_sizes > 0) {
        // A bitmap-only font: take its first strike rather than nothing.
        FT_Select_Size(m_face->face, 0);
    }
}

int FontFace::getLineHeight() const {
    selectSize();
    // Example: a height of 1090 units gives (1090 + 63) / 64 = 18 pixels.
    return static_cast<int>(roundUpToPixels(m_face->face->size->metrics.height));
}

// Caches each character's advance under this pixel size on first use, which is valid only after
// selectSize has set that size. A character whose glyph fails to load is cached with advance 0 and
// never retried.
long FontFace::lineWidth26_6(const std::u32string& line) const {
    // operator[] creates this size's table on first use.
    auto& advances = m_face->advances[m_pixelSize];
    long width = 0;
    for (char32_t character : line) {
        auto found = advances.find(character);
        if (found == advances.end()) {
            long advance = 0;
            const FT_UInt glyph = FT_Get_Char_Index(m_face->face, character);
            if (FT_Load_Glyph(m_face->face, glyph, FT_LOAD_DEFAULT) == 0) {
                advance = m_face->face->glyph->advance.x;
            }
            found = advances.emplace(character, advance).first;
        }
        width += found->second;
    }
    return width;
}

// Rounds only once, after summing. Three advances of 600 units give 1800, which is 29 pixels;
// rounding each advance first would give 30.
int FontFace::lineWidth(const std::u32string& line) const {
    return static_cast<int>(roundUpToPixels(lineWidth26_6(line)));
}

// Breaks lines greedily: each word joins the current line while it fits, and a word too wide for
// any line is cut between characters.
std::vector<std::u32string> FontFace::wrapParagraph(const std::u32string& paragraph, double maxWidth) const {
    // One pass over the characters with their advances, so that long texts
    // in narrow boxes stay linear.
    std::vector<long> advances(paragraph.size());
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        // Each character's advance is taken once, through the per-size cache.
        advances[i] = lineWidth26_6(paragraph.substr(i, 1));
    }
    // Uses the same pixel rounding as lineWidth, so a line accepted here also measures within
    // maxWidth.
    const auto fits = [maxWidth](long width26_6) { return roundUpToPixels(width26_6) <= maxWidth; };

    std::vector<std::u32string> lines;
    std::size_t lineStart = 0;
    std::size_t contentEnd = 0;  // end of the last word on the line, trailing spaces excluded
    long width = 0;              // the line so far, trailing spaces included
    // Start of the next word, or of the leading spaces of the paragraph.
    std::size_t at = 0;
    while (at < paragraph.size()) {
        // One word and the spaces after it.
        std::size_t wordEnd = at;
        long wordWidth = 0;
        // Only U+0020 is a break point; other whitespace counts as part of a word.
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != U' ') {
            wordWidth += advances[wordEnd++];
        }
        std::size_t end = wordEnd;
        long spacesWidth = 0;
        // The spaces after a word travel with it. They count in width but never in contentEnd.
        while (end < paragraph.size() && paragraph[end] == U' ') {
            spacesWidth += advances[end++];
        }

        // The fit test counts earlier trailing spaces but not this word's own spaces, so trailing
        // spaces may overflow the box. A run of spaces with no word (wordEnd == at) is always
        // taken.
        if (fits(width + wordWidth) || wordEnd == at) {
            width += wordWidth + spacesWidth;
            // contentEnd moves only for a real word, so leading spaces never make a line
            // non-empty.
            contentEnd = wordEnd > at ? wordEnd : contentEnd;
            at = end;
            continue;
        }
        // The previous line is emitted without its trailing spaces, and not at all when it has no
        // word yet.
        if (contentEnd > lineStart) {
            lines.push_back(paragraph.substr(lineStart, contentEnd - lineStart));
        }
        // The spaces that ended the previous line are dropped, since the new line starts at this
        // word.
        lineStart = at;
        width = 0;
        // A word wider than the box breaks between characters, one at least per line.
        for (std::size_t i = at; i < wordEnd; ++i) {
            // The i > lineStart check gives every line at least one character, even one wider than
            // the box. Example: a box of 20 pixels and "abcde" at 8 pixels each gives "ab" and
            // "cd", with "e" left open.
            if (i > lineStart && !fits(width + advances[i])) {
                lines.push_back(paragraph.substr(lineStart, i - lineStart));
                lineStart = i;
                width = 0;
            }
            width += advances[i];
        }
        // The last piece of a cut word stays open, so following words can join it.
        width += spacesWidth;
        contentEnd = wordEnd;
        at = end;
    }
    // The last line is always pushed, so an empty or all-space paragraph yields one empty line.
    lines.push_back(contentEnd > lineStart ? paragraph.substr(lineStart, contentEnd - lineStart) : std::u32string());
    return lines;
}

// Splits at '\n'; "a\n" gives the paragraphs "a" and "", hence a trailing empty line. With
// singleLine, only the text before the first newline is kept, unwrapped.
std::vector<std::u32string> FontFace::layOut(const std::string& text, double maxWidth, bool singleLine) const {
    const std::u32string characters = decodeUtf8(text);
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = characters.find(U'\n', start);
        const std::u32string paragraph =
            characters.substr(start, newline == std::u32string::npos ? std::u32string::npos : newline - start);
        if (singleLine) {
            lines.push_back(paragraph);
            break;
        }
        for (auto& line : wrapParagraph(paragraph, maxWidth)) {
            lines.push_back(std::move(line));
        }
        if (newline == std::u32string::npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

GESize FontFace::measure(const std::string& text, double maxWidth, double maxHeight, bool singleLine) const {
    // Set before layOut, because wrapping loads glyphs at this size.
    selectSize();
    const std::vector<std::u32string> lines = layOut(text, maxWidth, singleLine);
    const int lineHeight = getLineHeight();
    std::size_t shown = lines.size();
    // A zero line height leaves the line count unlimited.
    if (lineHeight > 0) {
        // Example: a line height of 17 and maxHeight 40 allow floor(2.35) = 2 lines. maxHeight 10
        // still allows 1 line, giving a height of 17.
        const double fitting = std::max(1.0, std::floor(maxHeight / lineHeight));
        if (fitting < static_cast<double>(shown)) {
            shown = static_cast<std::size_t>(fitting);
        }
    }
    int width = 0;
    // Only the lines that are counted decide the width.
    for (std::size_t i = 0; i < shown; ++i) {
        width = std::max(width, lineWidth(lines[i]));
    }
    return GESize(static_cast<float>(width), static_cast<float>(shown * lineHeight));
}

GESize FontFace::draw(const std::string& text, const TextBitmap& target, int left, int top, int width, int height,
                      LineBreakMode mode, TextAlignment alignment) const {
    selectSize();
    unsigned char* const rgba = target.pixels;
    const int bufferWidth = target.width;
    const int bufferHeight = target.height;
    // Clip lays out only the first paragraph, unwrapped. Otherwise the rectangle's width is the
    // wrap width.
    const std::vector<std::u32string> lines = layOut(text, width, mode == LineBreakMode::Clip);
    const int lineHeight = getLineHeight();
    // The ascender, rounded up, sets how far each baseline sits below its line top.
    const int ascender = static_cast<int>(roundUpToPixels(m_face->face->size->metrics.ascender));
    FT_Face face = m_face->face;

    int drawnWidth = 0;
    int drawnLines = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int lineTop = top + static_cast<int>(index) * lineHeight;
        // Stops at the first line whose top is at or below the rectangle's bottom or the buffer's
        // bottom. A line that starts inside can still spill below; its rows outside the buffer are
        // clipped per pixel.
        if (lineTop >= top + height || lineTop >= bufferHeight) {
            break;
        }
        const std::u32string& line = lines[index];
        const int widthOfLine = lineWidth(line);
        // The returned size covers only the lines reached here.
        drawnWidth = std::max(drawnWidth, widthOfLine);
        ++drawnLines;
        int x = left;
        if (alignment == TextAlignment::Centre) {
            // Example: a 60-pixel line in a 100-pixel box starts 20 pixels in. A line wider than
            // the box starts left of it.
            x += (width - widthOfLine) / 2;
        } else if (alignment == TextAlignment::Right) {
            x += width - widthOfLine;
        }
        const int baseline = lineTop + ascender;
        // Whole-pixel x positions truncate pen / 64.
        long pen = 0;  // 26.6
        for (char32_t character : line) {
            const FT_UInt glyph = FT_Get_Char_Index(face, character);
            // A glyph that cannot be rendered is skipped and does not move the pen.
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            // bitmap_left and bitmap_top place the bitmap's top-left corner from the pen and the
            // baseline; y grows downward, hence the subtraction.
            const int originX = x + static_cast<int>(pen / 64) + slot->bitmap_left;
            const int originY = baseline - slot->bitmap_top;
            // A damaged bitmap font can give a glyph a size but no pixels.
            if (bitmap.buffer == nullptr) {
                // Advances by the cached advance, not the slot's own, so pen positions agree with
                // the widths used for alignment.
                pen += lineWidth26_6(std::u32string(1, character));
                continue;
            }
            // The row stride is the magnitude of pitch; its sign only sets the row order.
            const long rowBytes = bitmap.pitch >= 0 ? bitmap.pitch : -static_cast<long>(bitmap.pitch);
            for (unsigned int row = 0; row < bitmap.rows; ++row) {
                const int y = originY + static_cast<int>(row);
                // Rows outside the buffer are skipped one by one, so a partly visible glyph draws
                // clipped. Only the buffer clips; the rectangle does not.
                if (y < 0 || y >= bufferHeight) {
                    continue;
                }
                // A negative pitch stores the rows from the bottom up.
                const unsigned int stored = bitmap.pitch >= 0 ? row : bitmap.rows - 1 - row;
                const unsigned char* source = bitmap.buffer + static_cast<long>(stored) * rowBytes;
                for (unsigned int column = 0; column < bitmap.width; ++column) {
                    const int px = originX + static_cast<int>(column);
                    if (px < 0 || px >= bufferWidth) {
                        continue;
                    }
                    unsigned int coverage = 0;
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                        // One bit per pixel, most significant first. Column 10 reads byte 1 with
                        // the mask 0x80 >> 2 = 0x20.
                        coverage = (source[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
                    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                        // Scales the grey levels to 0..255. Other pixel modes leave coverage at 0
                        // and draw nothing.
                        coverage = source[column] * 255u / (bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255);
                    }
                    if (coverage == 0) {
                        continue;
                    }
                    // Four bytes per pixel, rows from the top, as TextBitmap describes.
                    unsigned char* target =
                        rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(bufferWidth) + px) * 4;
                    // White drawn over what is there, premultiplied.
                    const auto value = static_cast<unsigned char>(coverage + target[3] * (255 - coverage) / 255);
                    target[0] = target[1] = target[2] = target[3] = value;
                }
            }
            // Uses the same cached advance as for a bitmap-less glyph.
            pen += lineWidth26_6(std::u32string(1, character));
        }
    }
    return GESize(static_cast<float>(drawnWidth), static_cast<float>(drawnLines * lineHeight));
}

}  // namespace engine
