#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GEObject.h"
#include "engine/core/GESize.h"

namespace engine {

class FontFace;

// A decoded bitmap: 8-bit RGBA pixels, rows from the top. Filled by decoding a
// PNG or JPEG, by copying raw RGBA or by rendering text in white on
// transparent; it can be saved as PNG or JPEG.
class GEImage : public GEObject {
public:
    // The caller's hint of what image bytes hold. Only raw data changes what
    // happens: everything else is recognised from the bytes.
    static constexpr int kFormatJpeg = 0;
    static constexpr int kFormatPng = 1;
    static constexpr int kFormatTiff = 2;
    static constexpr int kFormatRawData = 3;
    static constexpr int kFormatOther = 4;

    // Text alignment is one byte: the vertical part in the high four bits,
    // the horizontal part in the low four, or-ed together.
    static constexpr int kAlignTop = 0x10;
    static constexpr int kAlignBottom = 0x20;
    static constexpr int kAlignMiddle = 0x30;
    static constexpr int kAlignLeft = 0x01;
    static constexpr int kAlignRight = 0x02;
    static constexpr int kAlignCentre = 0x03;

    GEImage();
    ~GEImage() override;
    GEImage(const GEImage&) = delete;
    GEImage& operator=(const GEImage&) = delete;

    // Reads the resource of that name whole and decodes it.
    bool initWithImageFile(const char* path, int format);
    // Decodes PNG or JPEG bytes; with kFormatRawData copies width x height RGBA pixels instead.
    bool initWithImageData(const void* data, long length, int format, int width, int height,
                           int bitsPerComponent);
    // Copies width x height x 4 bytes, which the caller guarantees are there.
    bool initWithRawData(const void* data, int width, int height, int bitsPerComponent);
    // Renders the text in the box (points; 0 means as large as the text needs)
    // with the font at the integer point size. The font name is an installed
    // font (family, full or PostScript name) or a font file shipped with the game.
    bool initWithString(const char* text, int width, int height, int alignment, const char* fontName,
                        int fontSize);

    // The size of the text: every "\n"-separated line measured within the box
    // (0 = unlimited), the widest line's width and the sum of the heights.
    static GESize getStringSize(const char* text, const FontFace* font, const GESize& box, bool customFont);

    // PNG when the path contains ".png" anywhere (without alpha when toRGB),
    // JPEG of the best quality otherwise. The file is replaced atomically;
    // false, with the old file untouched, when anything fails.
    bool saveToFile(const char* path, bool toRGB);

    virtual unsigned int getWidth();
    virtual unsigned int getHeight();
    virtual int getBitsPerComponent();

    bool hasAlpha() const { return m_hasAlpha; }
    bool isPremultipliedAlpha() const { return m_premultiplied; }
    // Width x height x 4 bytes, or null for an image never filled.
    unsigned char* getData() { return m_data.empty() ? nullptr : m_data.data(); }
    std::size_t getDataLength() const;

private:
    void fill(std::vector<unsigned char> data, unsigned int width, unsigned int height, int bitsPerComponent,
              bool premultiplied);

    // 32 bits, so that no size can wrap to a smaller one; the decoders cap it.
    unsigned int m_width;
    unsigned int m_height;
    int m_bitsPerComponent;
    std::vector<unsigned char> m_data;
    bool m_hasAlpha;
    bool m_premultiplied;
};

}  // namespace engine
