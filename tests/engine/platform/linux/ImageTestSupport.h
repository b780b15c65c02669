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

namespace imagetest {

using Bytes = std::vector<unsigned char>;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "image-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr) {
            m_path = name.data();
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Standard output of a shell command, and whether it exited with 0.
inline bool runCommand(const std::string& command, std::string* output = nullptr) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), &pclose);
    if (!pipe) {
        return false;
    }
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        text.append(buffer, count);
    }
    const int status = pclose(pipe.release());
    if (output != nullptr) {
        *output = text;
    }
    return status == 0;
}

inline bool hasTool(const std::string& name) {
    return runCommand("command -v " + name + " >/dev/null");
}

// ImageMagick itself, not a look-alike.
inline bool hasImageMagick() {
    std::string version;
    return runCommand("convert -version", &version) && version.find("ImageMagick") != std::string::npos;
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
