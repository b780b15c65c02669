/*
 * Parses a text font descriptor into glyph metrics, kerning pairs, padding, line height and the
 * path of the page-0 atlas image; the descriptor is made of lines such as info, common, page, char
 * and kerning. parseConfigFile reads the file and hands its bytes to parseConfigData, which
 * classifies each line by prefix, reads its key=value fields and logs skipped lines once per file.
 * Glyphs and kerning pairs live in uthash tables owned by the configuration and freed by
 * purgeTables. loadBMFontConfiguration keeps one configuration per file name in a process-wide
 * dictionary until purgeBMFontConfigurationCache.
 */
#include "engine/render/GEBMFontConfiguration.h"

#include <uthash.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GECreate.h"
#include "engine/core/GEDictionary.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

namespace engine {

// A table entry keyed by the glyph's charID; hh links it into m_fontDefDictionary.
struct GEBMFontConfiguration::FontDefHashElement {
    unsigned int key;
    GEBMFontDef fontDef;
    UT_hash_handle hh;
};

// A table entry keyed by kerningKey of a character pair, holding the kerning amount for that pair.
struct GEBMFontConfiguration::KerningHashElement {
    int key;
    int amount;
    UT_hash_handle hh;
};

namespace {

using std::string_view;

enum class LineKind { kInfo, kCommon, kPage, kCharCount, kChar, kKerning, kOther };

// First match wins, so "chars c" must come before "char".
LineKind classify(string_view line) {
    struct Prefix {
        string_view text;
        LineKind kind;
    };
    static constexpr Prefix kPrefixes[] = {
        {"info face", LineKind::kInfo},       {"common lineHeight", LineKind::kCommon},
        {"page id", LineKind::kPage},         {"chars c", LineKind::kCharCount},
        {"char", LineKind::kChar},            {"kerning first", LineKind::kKerning},
    };
    for (const Prefix& prefix : kPrefixes) {
        // Prefixes match only at the start of the line, so a line that begins with blanks reads as
        // kOther.
        if (line.substr(0, prefix.text.size()) == prefix.text) {
            return prefix.kind;
        }
    }
    return LineKind::kOther;
}

// The text after the first "key=" of the line, up to the next blank. Keys
// match as plain substrings.
std::optional<std::string> valueOf(string_view line, string_view keyWithEquals) {
    const std::size_t at = line.find(keyWithEquals);
    if (at == string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = at + keyWithEquals.size();
    // The value stops at a blank; for example, in "char id=65 x=3" the key "id=" gives "65".
    std::size_t end = line.find(' ', start);
    if (end == string_view::npos) {
        end = line.size();
    }
    return std::string(line.substr(start, end - start));
}

// A decimal integer at the start of text (leading white space allowed,
// anything after the digits ignored, as a scanf conversion reads it), within
// [min, max]. *rest is where reading stopped.
std::optional<long long> integerAt(const char* text, long long min, long long max, const char** rest) {
    // strtoll sets errno only on failure, so errno is cleared first so that the ERANGE test refers
    // to this call.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // No digits read, an overflow of long long or a value outside [min, max] gives no value, and
    // *rest is then left unchanged.
    if (end == text || errno == ERANGE || value < min || value > max) {
        return std::nullopt;
    }
    *rest = end;
    return value;
}

// The range applies to the whole value; for example, xoffset=40000 lies outside the short range
// and gives no value.
std::optional<long long> readInteger(string_view line, string_view key, long long min, long long max) {
    const std::optional<std::string> text = valueOf(line, key);
    if (!text) {
        return std::nullopt;
    }
    const char* rest = nullptr;
    return integerAt(text->c_str(), min, max, &rest);
}

std::optional<float> readFloat(string_view line, string_view key) {
    const std::optional<std::string> text = valueOf(line, key);
    if (!text) {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    // A value that converts to infinity or NaN, such as one with a huge exponent, is rejected like
    // a missing one.
    if (end == text->c_str() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Remembers the malformed lines of one file for a single log line.
class BadLineReport {
public:
    void note(int lineNumber, const char* reason) {
        // Only the first call records its line and reason; later calls only add to the count.
        if (m_count++ == 0) {
            m_firstLine = lineNumber;
            m_firstReason = reason;
        }
    }
    void log(const std::string& path) const {
        if (m_count > 0) {
            GELog("%s: skipped %d malformed line(s); the first, line %d, %s", path.c_str(),
                        m_count, m_firstLine, m_firstReason);
        }
    }

private:
    int m_count = 0;
    int m_firstLine = 0;
    const char* m_firstReason = "";
};

// The file= value of a page line: the text between quotes, or up to the next
// blank (a CR of a CRLF line excluded) when it is not quoted. A line without
// file= keeps to the first quoted text.
std::optional<std::string> pageFileName(string_view line) {
    string_view value;
    const std::size_t key = line.find("file=");
    if (key != string_view::npos) {
        value = line.substr(key + 5);
    } else {
        const std::size_t quote = line.find('"');
        if (quote == string_view::npos) {
            return std::nullopt;
        }
        value = line.substr(quote);
    }
    std::size_t end = 0;
    // For example, file="my font.png" gives my font.png, and file=font.png followed by a CR gives
    // font.png; an empty quoted name gives nothing.
    if (!value.empty() && value[0] == '"') {
        value.remove_prefix(1);
        end = value.find('"');
        if (end == string_view::npos) {
            return std::nullopt;
        }
    } else {
        end = value.find_first_of(" \t\r");
        if (end == string_view::npos) {
            end = value.size();
        }
    }
    if (end == 0) {
        return std::nullopt;
    }
    return std::string(value.substr(0, end));
}

// "a/b/c.fnt" gives "a/b/"; a bare name gives "".
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Maps each file name, as passed to loadBMFontConfiguration, to its configuration; it is created
// on the first load.
GEDictionary* s_pConfigurations = nullptr;

}  // namespace

GEBMFontConfiguration* GEBMFontConfiguration::create(const char* fntFile) {
    return createInitialised<GEBMFontConfiguration>([&](GEBMFontConfiguration* configuration) {
        return configuration->parseConfigFile(fntFile);
    });
}

GEBMFontConfiguration::GEBMFontConfiguration()
    : m_fontDefDictionary(nullptr), m_commonHeight(0), m_kerningDictionary(nullptr) {}

GEBMFontConfiguration::~GEBMFontConfiguration() {
    purgeTables();
}

void GEBMFontConfiguration::purgeTables() {
    FontDefHashElement* fontDef = nullptr;
    FontDefHashElement* nextFontDef = nullptr;
    // HASH_ITER keeps the next element before the body deletes the current one, so every entry is
    // freed and both tables end empty.
    HASH_ITER(hh, m_fontDefDictionary, fontDef, nextFontDef) {
        HASH_DEL(m_fontDefDictionary, fontDef);
        delete fontDef;
    }
    KerningHashElement* kerning = nullptr;
    KerningHashElement* nextKerning = nullptr;
    HASH_ITER(hh, m_kerningDictionary, kerning, nextKerning) {
        HASH_DEL(m_kerningDictionary, kerning);
        delete kerning;
    }
}

bool GEBMFontConfiguration::parseConfigFile(const char* fntFile) {
    if (fntFile == nullptr) {
        return false;
    }
    GEFileUtils* fileUtils = GEFileUtils::sharedFileUtils();
    // The returned text is short-lived; keep a copy.
    const std::string fullPath = fileUtils->fullPathFromRelativePath(fntFile);
    unsigned long size = 0;
    // A file that cannot be read leaves data null and the parse fails; otherwise the buffer is
    // freed when this function returns.
    std::unique_ptr<unsigned char[]> data(fileUtils->getFileData(fullPath.c_str(), "rb", &size));
    if (!data) {
        return false;
    }
    return parseConfigData(data.get(), size, fullPath);
}

bool GEBMFontConfiguration::parseConfigData(const unsigned char* data, unsigned long length,
                                            const std::string& fntFullPath) {
    if (data == nullptr) {
        return false;
    }
    // The file is read as a C text: it ends at the first NUL.
    const auto* nul = static_cast<const unsigned char*>(std::memchr(data, 0, length));
    const string_view text(reinterpret_cast<const char*>(data),
                           nul != nullptr ? static_cast<std::size_t>(nul - data) : length);

    BadLineReport report;
    int otherPages = 0;
    int otherPageGlyphs = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    // Lines end at LF. The text after the last LF is a line too, and a trailing LF adds no empty
    // line because start then equals the size.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == string_view::npos) {
            end = text.size();
        }
        // A CR before the LF stays: the number conversions stop at it.
        const string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        switch (classify(line)) {
        case LineKind::kInfo: {
            const std::optional<std::string> value = valueOf(line, "padding=");
            std::optional<long long> numbers[4];
            const char* cursor = value ? value->c_str() : nullptr;
            // Reads up to four integers, each after the first needing a comma right before it; for
            // example, padding=2,0,2,0 reads all four, while 2,0,2 leaves the fourth empty and the
            // line is reported.
            for (int i = 0; i < 4 && cursor != nullptr; ++i) {
                if (i > 0) {
                    if (*cursor != ',') {
                        break;
                    }
                    ++cursor;
                }
                numbers[i] = integerAt(cursor, INT_MIN, INT_MAX, &cursor);
                if (!numbers[i]) {
                    break;
                }
            }
            // The earlier padding is kept whenever the fourth number is missing.
            if (!numbers[3]) {
                report.note(lineNumber, "an info line without four padding= numbers");
                break;
            }
            // The file lists up, right, down, left.
            m_padding.top = static_cast<int>(*numbers[0]);
            m_padding.right = static_cast<int>(*numbers[1]);
            m_padding.bottom = static_cast<int>(*numbers[2]);
            m_padding.left = static_cast<int>(*numbers[3]);
            break;
        }
        case LineKind::kCommon: {
            const std::optional<long long> lineHeight = readInteger(line, "lineHeight=", 0, INT_MAX);
            if (!lineHeight) {
                report.note(lineNumber, "a common line without a valid lineHeight=");
                break;
            }
            m_commonHeight = static_cast<unsigned int>(*lineHeight);
            break;
        }
        case LineKind::kPage: {
            // Only page 0 is drawn. Its file name is quoted, or (as several
            // font tools write it) runs unquoted to the next blank.
            const std::optional<long long> id = readInteger(line, "id=", 0, INT_MAX);
            // A page line without a valid id= is taken as page 0.
            if (id && *id != 0) {
                ++otherPages;
                break;
            }
            const std::optional<std::string> name = pageFileName(line);
            if (!name) {
                report.note(lineNumber, "a page line without a file name");
                break;
            }
            // The atlas path is relative to the descriptor's directory: fonts/a.fnt with file
            // a.png gives fonts/a.png. A later page-0 line replaces it.
            m_atlasName = directoryOf(fntFullPath);
            m_atlasName.append(*name);
            break;
        }
        case LineKind::kChar: {
            const std::optional<long long> id = readInteger(line, "id=", 0, UINT32_MAX);
            const std::optional<float> x = readFloat(line, "x=");
            const std::optional<float> y = readFloat(line, "y=");
            const std::optional<float> width = readFloat(line, "width=");
            const std::optional<float> height = readFloat(line, "height=");
            const std::optional<long long> xOffset = readInteger(line, "xoffset=", SHRT_MIN, SHRT_MAX);
            const std::optional<long long> yOffset = readInteger(line, "yoffset=", SHRT_MIN, SHRT_MAX);
            const std::optional<long long> xAdvance = readInteger(line, "xadvance=", SHRT_MIN, SHRT_MAX);
            // All eight fields are required and must fit their ranges, with the offsets and
            // advance fitting a short. A missing or unreadable page= then counts as page 0, and
            // glyphs on other pages are only counted for the log.
            if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance) {
                report.note(lineNumber, "a char line with a missing or out-of-range value");
                break;
            }
            // Its rectangle lies on another page's image, which is not loaded.
            if (const std::optional<long long> page = readInteger(line, "page=", LLONG_MIN, LLONG_MAX);
                page && *page != 0) {
                ++otherPageGlyphs;
                break;
            }
            GEBMFontDef definition;
            definition.charID = static_cast<unsigned int>(*id);
            definition.rect.setRect(*x, *y, *width, *height);
            definition.xOffset = static_cast<short>(*xOffset);
            definition.yOffset = static_cast<short>(*yOffset);
            definition.xAdvance = static_cast<short>(*xAdvance);
            // A second char line with the same id replaces the first.
            addFontDef(definition);
            break;
        }
        case LineKind::kKerning: {
            const std::optional<long long> first = readInteger(line, "first=", INT_MIN, INT_MAX);
            const std::optional<long long> second = readInteger(line, "second=", INT_MIN, INT_MAX);
            const std::optional<long long> amount = readInteger(line, "amount=", INT_MIN, INT_MAX);
            if (!first || !second || !amount) {
                report.note(lineNumber, "a kerning line with a missing or out-of-range value");
                break;
            }
            // As with glyphs, a repeated pair keeps the last amount.
            addKerning(static_cast<int>(*first), static_cast<int>(*second), static_cast<int>(*amount));
            break;
        }
        // Nothing on the chars count line is kept; getGlyphCount counts the table itself.
        case LineKind::kCharCount:
        case LineKind::kOther:
            break;
        }
    }
    report.log(fntFullPath);
    // This is reported only when at least one non-zero page line or glyph was skipped.
    if (otherPages > 0 || otherPageGlyphs > 0) {
        GELog("%s: only page 0 is drawn; %d glyph(s) of %d other page(s) are left out", fntFullPath.c_str(),
              otherPageGlyphs, otherPages);
    }
    // Malformed lines never fail the parse, so an empty or wholly malformed file still yields a
    // configuration.
    return true;
}

namespace {

// (first << 16) | (second & 0xFFFF), shifted as unsigned so that negative or
// large codes do not overflow.
int kerningKey(int first, int second) {
    // For example, first 65 and second 86 give 65 * 65536 + 86 = 4259926.
    const std::uint32_t key =
        (static_cast<std::uint32_t>(first) << 16) | (static_cast<std::uint32_t>(second) & 0xFFFFu);
    return static_cast<int>(key);
}

}  // namespace

void GEBMFontConfiguration::addFontDef(const GEBMFontDef& definition) {
    auto* element = new FontDefHashElement();
    element->key = definition.charID;
    element->fontDef = definition;
    FontDefHashElement* replaced = nullptr;
    // HASH_REPLACE unlinks any entry with the same key into replaced, which is then freed; when
    // there is none, replaced stays null and deleting it does nothing.
    HASH_REPLACE(hh, m_fontDefDictionary, key, sizeof(element->key), element, replaced);
    delete replaced;
}

void GEBMFontConfiguration::addKerning(int first, int second, int amount) {
    auto* element = new KerningHashElement();
    element->key = kerningKey(first, second);
    element->amount = amount;
    KerningHashElement* replaced = nullptr;
    HASH_REPLACE_INT(m_kerningDictionary, key, element, replaced);
    delete replaced;
}

const GEBMFontDef* GEBMFontConfiguration::getFontDef(unsigned int charCode) const {
    FontDefHashElement* element = nullptr;
    HASH_FIND(hh, m_fontDefDictionary, &charCode, sizeof(charCode), element);
    // The pointer refers into the table, so it lasts only until the same charID is added again or
    // the tables are purged.
    return element != nullptr ? &element->fontDef : nullptr;
}

unsigned int GEBMFontConfiguration::getGlyphCount() const {
    return HASH_COUNT(m_fontDefDictionary);
}

bool GEBMFontConfiguration::getKerningAmount(int first, int second, int* amount) const {
    const int key = kerningKey(first, second);
    KerningHashElement* element = nullptr;
    HASH_FIND_INT(m_kerningDictionary, &key, element);
    // *amount is written only when the pair is found.
    if (element == nullptr) {
        return false;
    }
    *amount = element->amount;
    return true;
}

unsigned int GEBMFontConfiguration::getKerningCount() const {
    return HASH_COUNT(m_kerningDictionary);
}

GEBMFontConfiguration* loadBMFontConfiguration(const char* fntFile) {
    if (fntFile == nullptr) {
        return nullptr;
    }
    if (s_pConfigurations == nullptr) {
        s_pConfigurations = new GEDictionary();
    }
    // The cast holds because only configurations are stored in this dictionary.
    auto* configuration = static_cast<GEBMFontConfiguration*>(s_pConfigurations->objectForKey(std::string(fntFile)));
    if (configuration == nullptr) {
        configuration = GEBMFontConfiguration::create(fntFile);
        // A failed create is not cached, so a later call tries the file again.
        if (configuration != nullptr) {
            s_pConfigurations->setObject(configuration, std::string(fntFile));
        }
    }
    return configuration;
}

void purgeBMFontConfigurationCache() {
    if (s_pConfigurations != nullptr) {
        s_pConfigurations->removeAllObjects();
        s_pConfigurations->release();
        // The pointer is nulled so that the next load builds a new dictionary.
        s_pConfigurations = nullptr;
    }
}

}  // namespace engine
