#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace imagetest {

using testsupport::Bytes;
using testsupport::hasImageMagick;
using testsupport::quoted;
using testsupport::runCommand;
using TempDir = testsupport::TemporaryFolder;

inline Bytes readFile(const std::string& path) {
    return testsupport::readBytes(path);
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    testsupport::writeBytes(path, bytes);
}

inline bool hasTool(const std::string& name) {
    return testsupport::hasProgram(name);
}

// Colour type and bit depth from a PNG's header.
inline int pngColorType(const Bytes& png) {
    return png.size() > 25 ? png[25] : -1;
}
inline int pngBitDepth(const Bytes& png) {
    return png.size() > 24 ? png[24] : -1;
}

inline void putBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// One PNG chunk with its CRC.
inline void appendPngChunk(Bytes& out, const char* type, const Bytes& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBigEndian32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A valid PNG header for an RGBA image of the given size, followed by a tiny
// IDAT that cannot hold that many pixels.
inline Bytes pngWithHeaderSize(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian32(header, width);
    putBigEndian32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendPngChunk(png, "IHDR", header);
    unsigned char compressed[64];
    uLongf compressedSize = sizeof compressed;
    const unsigned char row[5] = {0, 1, 2, 3, 4};
    compress(compressed, &compressedSize, row, sizeof row);
    appendPngChunk(png, "IDAT", Bytes(compressed, compressed + compressedSize));
    appendPngChunk(png, "IEND", {});
    return png;
}

// Rounded c * a / 255, the premultiplied value of a colour byte.
inline int premultiplied(int colour, int alpha) {
    return (colour * alpha + 127) / 255;
}

}  // namespace imagetest
