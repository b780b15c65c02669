/*
 * Implements a bitmap-font label as a sprite batch whose children are one sprite per shown
 * character, tagged with that character's index in the UTF-16 text. Setting a text converts it
 * from UTF-8 and hides all children. createFontChars then reuses or creates the tagged sprites and
 * places them from the font's glyph rectangles, offsets and advances. updateLabel reruns that
 * layout from the caller's text, breaks lines to the width by rewriting the shown text with line
 * feeds and rebuilding the glyphs, and then shifts each line for alignment. Colour, opacity and
 * alpha mode are kept in fields and pushed to every child that takes them.
 */
#include "engine/render/GELabelBMFont.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEBMFontConfiguration.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "engine/render/UnicodeText.h"

namespace engine {

namespace {

// UTF-16 unit of the line feed, which separates lines in m_string.
constexpr unsigned short kLineFeed = 10;

// The glyph sprites of a label are its children; anything else is left alone.
GESprite* glyphWithTag(GENode* label, int tag) {
    // The dynamic_cast yields null when no child has the tag or when that child is not a sprite.
    return dynamic_cast<GESprite*>(label->getChildByTag(tag));
}

GESprite* visibleGlyphWithTag(GENode* label, int tag) {
    GESprite* glyph = glyphWithTag(label, tag);
    // Hidden sprites are leftovers of a longer earlier text and do not count as glyphs of the
    // current one.
    return glyph != nullptr && glyph->isVisible() ? glyph : nullptr;
}

}  // namespace

// m_width −1 means no line breaking, and alignment 0 leaves each line where the layout put it.
GELabelBMFont::GELabelBMFont()
    : m_opacity(255),
      m_color(kColor3BWhite),
      m_isOpacityModifyRGB(false),
      m_string{0},
      m_alignment(0),
      m_width(-1.0f),
      m_configuration(nullptr),
      m_lineBreakWithoutSpaces(false),
      m_missingGlyphLogged(false),
      m_missingFontLogged(false) {}

GELabelBMFont::~GELabelBMFont() {
    // Releases the retain taken when initWithString or setFntFile adopted the configuration.
    if (m_configuration != nullptr) {
        m_configuration->release();
    }
}

GELabelBMFont* GELabelBMFont::create() {
    return createInitialised<GELabelBMFont>([&](GELabelBMFont* label) { return label->init(); });
}

GELabelBMFont* GELabelBMFont::create(const char* text, const char* fntFile, float width, int alignment,
                                     const GEPoint& imageOffset) {
    return createInitialised<GELabelBMFont>([&](GELabelBMFont* label) {
        return label->initWithString(text, fntFile, width, alignment, imageOffset);
    });
}

void GELabelBMFont::purgeConfigurationCache() {
    purgeBMFontConfigurationCache();
}

bool GELabelBMFont::init() {
    // A label with no font and an empty text.
    return initWithString(nullptr, nullptr, -1.0f, 0, GEPointZero);
}

bool GELabelBMFont::initWithString(const char* text, const char* fntFile, float width, int alignment,
                                   const GEPoint& imageOffset) {
    GETexture2D* texture = nullptr;
    if (fntFile != nullptr) {
        GEBMFontConfiguration* configuration = loadBMFontConfiguration(fntFile);
        // The configuration is retained only after both the font and its page image have loaded,
        // so a failure leaves any earlier font in place.
        if (configuration == nullptr) {
            GELog("bitmap-font label cannot load the font '%s'", fntFile);
            return false;
        }
        texture = GETextureCache::sharedTextureCache()->addImage(configuration->getAtlasName());
        if (texture == nullptr) {
            GELog("bitmap-font label cannot load the page image of '%s'", fntFile);
            return false;
        }
        configuration->retain();
        if (m_configuration != nullptr) {
            m_configuration->release();
        }
        m_configuration = configuration;
        m_fntFile = fntFile;
    } else {
        // Without a font file, the batch is initialised with a fresh, empty, autoreleased texture.
        texture = new GETexture2D();
        texture->autorelease();
    }
    if (text == nullptr) {
        text = "";
    }
    // The second argument is the UTF-8 byte count, which is never less than the number of UTF-16
    // units the text yields.
    if (!GESpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(text)))) {
        return false;
    }
    m_alignment = alignment;
    m_imageOffset = imageOffset;
    m_width = width;
    m_opacity = 255;
    m_color = kColor3BWhite;
    m_contentSize = GESizeZero;
    // The alpha mode is taken from the texture; createFontChars applies it to each glyph.
    m_isOpacityModifyRGB = texture->hasPremultipliedAlpha();
    // setString must come after the fields above, because the layout reads the width, alignment,
    // offset and colour.
    setString(text);
    // The anchor setter reruns updateLabel only if the anchor actually changes.
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    return true;
}

// --- Colour --------------------------------------------------------------

unsigned char GELabelBMFont::getOpacity() {
    return m_opacity;
}

void GELabelBMFont::setOpacity(unsigned char opacity) {
    // The stored value reaches glyphs built later in createFontChars; children that take RGBA
    // settings get it now.
    m_opacity = opacity;
    if (m_children == nullptr) {
        return;
    }
    for (GEObject* object : *m_children) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(object)) {
            rgba->setOpacity(opacity);
        }
    }
}

Color3B GELabelBMFont::getColor() {
    return m_color;
}

void GELabelBMFont::setColor(const Color3B& color) {
    // createFontChars applies this colour to every glyph it lays out, so later texts keep it.
    m_color = color;
    if (m_children == nullptr) {
        return;
    }
    for (GEObject* object : *m_children) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(object)) {
            rgba->setColor(color);
        }
    }
}

bool GELabelBMFont::isOpacityModifyRGB() {
    return m_isOpacityModifyRGB;
}

void GELabelBMFont::setOpacityModifyRGB(bool modify) {
    // Sprites created or reused by createFontChars are also given this mode.
    m_isOpacityModifyRGB = modify;
    if (m_children == nullptr) {
        return;
    }
    for (GEObject* object : *m_children) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(object)) {
            rgba->setOpacityModifyRGB(modify);
        }
    }
}

// --- Text ----------------------------------------------------------------

void GELabelBMFont::replaceText(unsigned short* units) {
    const int length = utf16Length(units);
    // utf16Length counts units up to the first 0. The copy gets its own 0 so that m_string.data()
    // can be handed back to utf16Length.
    m_string.assign(units, units + length);
    m_string.push_back(0);
    // Takes ownership of the array, so it must come from new[].
    delete[] units;
}

std::vector<unsigned short> GELabelBMFont::getShownText() const {
    // m_string starts as {0} and every writer appends a 0, so end() − 1 is the terminator and an
    // empty text gives an empty vector.
    return std::vector<unsigned short>(m_string.begin(), m_string.end() - 1);
}

void GELabelBMFont::setString(const char* text) {
    setString(text, false);
}

void GELabelBMFont::setCString(const char* text) {
    setString(text, false);
}

void GELabelBMFont::setString(const char* text, bool fromUpdate) {
    // Initialisation turns a missing text into the empty text; so do we.
    if (text == nullptr) {
        text = "";
    }
    std::string copy = text;  // the caller may pass our own initial text
    replaceText(utf8ToUtf16(copy.c_str()));
    // Keeps the caller's text so updateLabel can rebuild from it after breakLines has rewritten
    // m_string.
    m_initialString = copy;
    updateString(fromUpdate);
}

void GELabelBMFont::updateString(bool fromUpdate) {
    // Every child is hidden first. createFontChars shows only the sprites whose tags it reaches,
    // so glyphs from a longer earlier text stay hidden.
    if (m_children != nullptr) {
        for (GEObject* object : *m_children) {
            static_cast<GENode*>(object)->setVisible(false);
        }
    }
    createFontChars();
    // A true flag stops the recursion. updateLabel calls setString with true, and breakLines calls
    // updateString with true.
    if (!fromUpdate) {
        updateLabel();
    }
}

const char* GELabelBMFont::getString() {
    // Returns the caller's text, not the broken text held in m_string.
    return m_initialString.c_str();
}

void GELabelBMFont::logMissingGlyph(unsigned short c) {
    // A score label may show the same text every frame: say it once.
    if (!m_missingGlyphLogged) {
        // The flag is cleared again only when setFntFile loads another font.
        m_missingGlyphLogged = true;
        GELog("bitmap font '%s' has no glyph for U+%04X; such characters are skipped",
                    m_fntFile.c_str(), c);
    }
}

// --- Layout --------------------------------------------------------------

void GELabelBMFont::createFontChars() {
    // An empty text returns before the font check and leaves the children hidden and the content
    // size unchanged.
    const int length = utf16Length(m_string.data());
    if (length == 0) {
        return;
    }
    if (m_configuration == nullptr) {
        // A counter sets its text every frame: the label says it once.
        if (!m_missingFontLogged) {
            m_missingFontLogged = true;
            GELog("bitmap-font label has no font; its text is not shown");
        }
        return;
    }
    // Font metrics are in pixels; dividing by the content scale factor gives points. At factor 2,
    // a 20-pixel-wide glyph rect becomes 10 points.
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    const int lineHeight = static_cast<int>(m_configuration->getCommonHeight());
    int lines = 1;
    // The last character is excluded, so a trailing line feed adds no line: "a\nb" counts 2 lines
    // and "a\n" counts 1.
    for (int i = 0; i < length - 1; ++i) {
        if (m_string[i] == kLineFeed) {
            lines++;
        }
    }
    const int totalHeight = lineHeight * lines;
    int nextFontPositionX = 0;
    // Layout starts on the top line and moves down one lineHeight per line feed. With 3 lines of
    // 32 pixels, the first line's row is 64 and the last is 0.
    int nextFontPositionY = totalHeight - lineHeight;
    int longestLine = 0;

    for (int i = 0; i < length; ++i) {
        const unsigned short c = m_string[i];
        if (c == kLineFeed) {
            nextFontPositionX = 0;
            nextFontPositionY -= lineHeight;
            continue;
        }
        const GEBMFontDef* definition = m_configuration->getFontDef(c);
        // A character the font lacks gets no sprite and no advance, but it keeps its index, so
        // later tags still match positions in m_string.
        if (definition == nullptr) {
            logMissingGlyph(c);
            continue;
        }
        GERect rect(definition->rect.origin.x / scale, definition->rect.origin.y / scale,
                    definition->rect.size.width / scale, definition->rect.size.height / scale);
        // The image offset moves the rectangle read from the texture, not the glyph's place in the
        // label.
        rect.origin.x += m_imageOffset.x;
        rect.origin.y += m_imageOffset.y;

        // The sprite tagged with this index is reused if present, so repeated updates do not grow
        // the child list.
        GESprite* glyph = glyphWithTag(this, i);
        if (glyph == nullptr) {
            glyph = new GESprite();
            glyph->initWithTexture(getTexture(), rect);
            addChild(glyph, 0, i);
            glyph->release();
        } else {
            glyph->setTextureRect(rect, false, rect.size);
            glyph->setVisible(true);
            // A reused sprite may carry an earlier opacity. It is reset here, and set again below
            // only when the label's opacity is not 255.
            glyph->setOpacity(255);
        }

        // x is the glyph's centre in pixels: pen position plus xOffset plus half the pixel width.
        // For example, pen 40, xOffset 2 and width 20 give 52 pixels, which is 26 points at factor
        // 2.
        const float x = static_cast<float>(nextFontPositionX + definition->xOffset) +
                        definition->rect.size.width * 0.5f;
        // y is the centre measured from the line's row: row plus lineHeight minus yOffset, less
        // half the height. The rect height is in points, so it is multiplied back by scale.
        const float y = static_cast<float>(nextFontPositionY + (lineHeight - definition->yOffset)) -
                        rect.size.height * 0.5f * scale;
        glyph->setPosition(GEPoint(x / scale, y / scale));

        nextFontPositionX += definition->xAdvance;

        glyph->setOpacityModifyRGB(m_isOpacityModifyRGB);
        glyph->setColor(m_color);
        if (m_opacity != 255) {
            glyph->setOpacity(m_opacity);
        }
        // The width is the furthest pen position reached on any line, so it includes the last
        // glyph's full advance.
        longestLine = std::max(longestLine, nextFontPositionX);
    }
    // The content size is in points: the widest line by the height of all lines.
    setContentSize(GESize(static_cast<float>(longestLine) / scale, static_cast<float>(totalHeight) / scale));
}

void GELabelBMFont::updateLabel() {
    // Rebuilds the glyphs from the caller's text, which drops any earlier breaks before breaking
    // again.
    setString(m_initialString.c_str(), true);
    // A non-positive width, such as the default −1, means no breaking.
    if (m_width > 0.0f) {
        breakLines();
    }
    if (m_alignment != 0) {
        alignLines();
    }
}

void GELabelBMFont::breakLines() {
    // Each character is paired with the glyph sprite tagged with its index;
    // line feeds and characters the font lacks have none and take no room.
    const std::vector<unsigned short> text = getShownText();
    const int length = static_cast<int>(text.size());
    // Glyph positions are local to the label; scaling them by scaleX lets them be compared with
    // m_width.
    const float scaleX = getScaleX();
    // Each edge is the centre position minus, or plus, the content width times anchor x, all
    // scaled by scaleX.
    auto left = [scaleX](GESprite* glyph) {
        return glyph->getPosition().x * scaleX -
               glyph->getContentSize().width * scaleX * glyph->getAnchorPoint().x;
    };
    auto right = [scaleX](GESprite* glyph) {
        return glyph->getPosition().x * scaleX +
               glyph->getContentSize().width * scaleX * glyph->getAnchorPoint().x;
    };

    // result holds finished text. word holds the characters since the last space, so a word can be
    // moved to the next line as a whole.
    std::vector<unsigned short> result;
    std::vector<unsigned short> word;
    float startOfWord = -1.0f;
    float startOfLine = -1.0f;
    bool wordStarted = false;
    bool lineStarted = false;
    int glyphsOnLine = 0;
    // endLine closes the line after the pending word, drops that word's trailing spaces and resets
    // all per-line state.
    auto endLine = [&]() {
        trimTrailingSpaces(word);
        word.push_back(kLineFeed);
        result.insert(result.end(), word.begin(), word.end());
        word.clear();
        wordStarted = false;
        lineStarted = false;
        startOfWord = -1.0f;
        startOfLine = -1.0f;
        glyphsOnLine = 0;
    };

    int i = 0;
    while (i < length) {
        const unsigned short c = text[i];
        if (c == kLineFeed) {
            endLine();
            i++;
            continue;
        }
        GESprite* glyph = visibleGlyphWithTag(this, i);
        // A character without a visible sprite takes no room and stays in the pending word.
        if (glyph == nullptr) {
            word.push_back(c);
            i++;
            continue;
        }
        if (!wordStarted) {
            startOfWord = left(glyph);
            wordStarted = true;
        }
        if (!lineStarted) {
            startOfLine = startOfWord;
            lineStarted = true;
        }
        // A space ends the word. The word and the space go to result, and the next glyph starts a
        // new word on the same line.
        if (isUnicodeSpace(c)) {
            word.push_back(c);
            result.insert(result.end(), word.begin(), word.end());
            word.clear();
            wordStarted = false;
            startOfWord = -1.0f;
            glyphsOnLine++;
            i++;
            continue;
        }
        // Measures from the line's left edge to this glyph's right edge. With width 100 and a line
        // starting at 10, a right edge at 115 gives 105, which overflows.
        if (right(glyph) - startOfLine > m_width) {
            if (!m_lineBreakWithoutSpaces) {
                // The word moves to a new line; the blanks before it are dropped.
                word.push_back(c);
                // A −1 index means result holds only spaces. It is then emptied, so no blank line
                // appears before the first word.
                if (lastNonSpaceIndex(result) == -1) {
                    result.clear();
                } else {
                    trimTrailingSpaces(result);
                }
                if (!result.empty()) {
                    result.push_back(kLineFeed);
                }
                // Clearing lineStarted makes the next glyph take startOfWord, the left edge of the
                // moved word, as the new line's start.
                lineStarted = false;
                startOfLine = -1.0f;
                glyphsOnLine = 0;
                i++;
                continue;
            }
            // A glyph wider than the whole width still takes a line of its
            // own; breaking before it again would never end.
            if (glyphsOnLine > 0) {
                // i is not advanced, so the same glyph is tried again at the start of a new line,
                // where glyphsOnLine is 0 and it is accepted.
                endLine();
                continue;
            }
        }
        word.push_back(c);
        glyphsOnLine++;
        i++;
    }
    // The pending word is flushed and a 0 appended, keeping m_string terminated.
    result.insert(result.end(), word.begin(), word.end());
    result.push_back(0);
    m_string.swap(result);
    // Rebuilds the glyphs from the broken text without calling updateLabel again. Each inserted
    // line feed shifts the tags of every later character by one.
    updateString(true);
}

void GELabelBMFont::alignLines() {
    const std::vector<unsigned short>& text = m_string;
    const int length = utf16Length(text.data());
    const float labelWidth = getContentSize().width;
    int charsBefore = 0;
    int lineNumber = 0;
    int lineLength = 0;
    // The loop runs through the terminator so that the last line, which ends in 0 rather than a
    // line feed, is aligned too.
    for (int index = 0; index <= length; ++index) {
        const unsigned short c = text[index];
        if (c != kLineFeed && c != 0) {
            lineLength++;
            continue;
        }
        if (lineLength == 0) {
            // An empty line only counts its line feed toward later tags.
            lineNumber++;
            continue;
        }
        // The tag of the line's first character is the number of characters on earlier lines plus
        // one line feed per earlier line. In "ab\ncd", line one starts at tag 0 and line two at
        // tag 3.
        const int firstTag = charsBefore + lineNumber;
        // The last character that shows a glyph ends the line.
        GESprite* last = nullptr;
        for (int k = lineLength - 1; k >= 0 && last == nullptr; --k) {
            last = visibleGlyphWithTag(this, firstTag + k);
        }
        if (last != nullptr) {
            // The line's right end is the last glyph's centre plus half its width, in label
            // coordinates.
            const float lineWidth = last->getPosition().x + last->getContentSize().width * 0.5f;
            float shift = 0.0f;
            // Alignment 1 centres and 2 right-aligns within the content width, which is the widest
            // line; other values shift nothing. With a label width of 200 and a line width of 120,
            // centring shifts by 40 and right alignment by 80.
            if (m_alignment == 1) {
                shift = labelWidth / 2.0f - lineWidth / 2.0f;
            } else if (m_alignment == 2) {
                shift = labelWidth - lineWidth;
            }
            if (shift != 0.0f) {
                for (int k = 0; k < lineLength; ++k) {
                    if (GESprite* glyph = visibleGlyphWithTag(this, firstTag + k)) {
                        glyph->setPosition(GEPoint(glyph->getPosition().x + shift, glyph->getPosition().y));
                    }
                }
            }
        }
        charsBefore += lineLength;
        lineNumber++;
        lineLength = 0;
    }
}

// --- Settings that re-run the layout --------------------------------------

void GELabelBMFont::setAlignment(int alignment) {
    // This and each setter below rerun the whole layout, rebuilding glyphs from the caller's text.
    m_alignment = alignment;
    updateLabel();
}

void GELabelBMFont::setWidth(float width) {
    m_width = width;
    updateLabel();
}

void GELabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_lineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

void GELabelBMFont::setScale(float scale) {
    GENode::setScale(scale);
    // Scale matters here because breakLines measures glyphs in scaled units.
    updateLabel();
}

void GELabelBMFont::setScaleX(float scaleX) {
    GESpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void GELabelBMFont::setScaleY(float scaleY) {
    GESpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void GELabelBMFont::setAnchorPoint(const GEPoint& anchorPoint) {
    // An unchanged anchor skips the full relayout.
    if (anchorPoint.equals(getAnchorPoint())) {
        return;
    }
    GESpriteBatchNode::setAnchorPoint(anchorPoint);
    updateLabel();
}

void GELabelBMFont::setFntFile(const char* fntFile) {
    // Asking for the font file already in use does nothing.
    if (fntFile == nullptr || m_fntFile == fntFile) {
        return;
    }
    GEBMFontConfiguration* configuration = loadBMFontConfiguration(fntFile);
    GETexture2D* texture = configuration != nullptr
                               ? GETextureCache::sharedTextureCache()->addImage(configuration->getAtlasName())
                               : nullptr;
    // A font whose page image will not load is rejected as well, and the label keeps its font,
    // texture and text.
    if (texture == nullptr) {
        GELog("bitmap-font label keeps its font: '%s' cannot be loaded", fntFile);
        return;
    }
    m_fntFile = fntFile;
    configuration->retain();
    if (m_configuration != nullptr) {
        m_configuration->release();
    }
    m_configuration = configuration;
    setTexture(texture);
    // The new font may have glyphs the old one lacked, so the one-time log can fire again.
    m_missingGlyphLogged = false;
    // Alignment is not rerun either; updateLabel, or any layout setter, redoes both breaking and
    // alignment.
    createFontChars();
}

}  // namespace engine
