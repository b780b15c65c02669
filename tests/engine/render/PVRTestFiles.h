#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pvrtest {

using Bytes = std::vector<unsigned char>;

inline void putLittleEndian32(Bytes& out, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[offset + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A legacy 52-byte PVR header followed by the given data bytes.
inline Bytes pvrFile(std::uint32_t width, std::uint32_t height, std::uint32_t pixelType, const Bytes& data,
                     std::uint32_t alphaMask = 0xFF, std::uint32_t dataLength = UINT32_MAX) {
    // Sized at once: g++ 12 wrongly warns (-Warray-bounds) of an insert that grows it.
    Bytes file(52 + data.size(), 0);
    putLittleEndian32(file, 0, 52);
    putLittleEndian32(file, 4, height);
    putLittleEndian32(file, 8, width);
    putLittleEndian32(file, 16, pixelType);
    putLittleEndian32(file, 20, dataLength == UINT32_MAX ? static_cast<std::uint32_t>(data.size()) : dataLength);
    putLittleEndian32(file, 40, alphaMask);
    file[44] = 'P';
    file[45] = 'V';
    file[46] = 'R';
    file[47] = '!';
    putLittleEndian32(file, 48, 1);
    std::copy(data.begin(), data.end(), file.begin() + 52);
    return file;
}

}  // namespace pvrtest
