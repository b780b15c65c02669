#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GESize.h"

namespace engine {

enum class TextAlignment { Left, Centre, Right };

// Word wrap breaks lines to the box width; clip keeps the first line whole.
enum class LineBreakMode { WordWrap, Clip };

// An RGBA buffer that text is drawn into: width x height pixels, rows from the top.
struct TextBitmap {
    unsigned char* pixels;
    int width;
    int height;
};

// A font file opened with FreeType, used at one pixel size. Lays out UTF-8 text
// the way the game expects of the phone's text drawing: "\n" starts a new
// paragraph, paragraphs wrap at spaces to the box width (a word wider than the
// box breaks between characters), lines are one line height apart.
class FontFace {
public:
    // Face `index` of a font file on disk; null (logged) when FreeType cannot use it.
    static std::shared_ptr<FontFace> fromFile(const std::string& path, int index, int pixelSize);
    // A font file's bytes; `key` names them for the face cache (the file's full path).
    static std::shared_ptr<FontFace> fromData(const std::string& key, std::vector<unsigned char> bytes,
                                              int pixelSize);
    // Opened faces stay open for the run, as labels re-render often; this
    // closes those that no FontFace uses any more (a long fuzzing run of font
    // data would otherwise keep every face it ever opened).
    static void purgeUnusedFaces();

    // The same face at another pixel size; null for a size out of range.
    std::shared_ptr<FontFace> withPixelSize(int pixelSize) const;

    std::string getFamilyName() const;
    // Pixels from one baseline to the next.
    int getLineHeight() const;

    // The size of the text laid out within maxWidth; only as many lines as fit
    // in maxHeight count (at least one). With singleLine only the first line
    // counts and nothing wraps.
    GESize measure(const std::string& text, double maxWidth, double maxHeight, bool singleLine = false) const;

    // Draws the text in white, premultiplied, into the bitmap: lines start at
    // the top of the rectangle, wrap to its width (unless clipped to one line)
    // and are aligned within it; lines below the rectangle and ink outside the
    // bitmap are left out. Returns the size of the lines drawn.
    GESize draw(const std::string& text, const TextBitmap& bitmap, int left, int top, int width, int height,
                LineBreakMode mode, TextAlignment alignment) const;

    struct LoadedFace;

private:
    FontFace(std::shared_ptr<LoadedFace> face, int pixelSize);

    std::vector<std::u32string> layOut(const std::string& text, double maxWidth, bool singleLine) const;
    std::vector<std::u32string> wrapParagraph(const std::u32string& paragraph, double maxWidth) const;
    long lineWidth26_6(const std::u32string& line) const;
    int lineWidth(const std::u32string& line) const;
    void selectSize() const;

    std::shared_ptr<LoadedFace> m_face;
    int m_pixelSize;
};

}  // namespace engine
