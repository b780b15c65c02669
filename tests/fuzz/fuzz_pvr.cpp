#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/PVRFileLayout.h"

// Reads PVR headers and level tables from arbitrary bytes; every level handed
// out must lie inside the input. The seeds are whole files of every pixel
// kind, so the fuzzer starts past the header, in the level table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every pairing of the two GL capabilities the reader consults.
    const engine::PVRCapabilities capabilities[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const engine::PVRCapabilities& capability : capabilities) {
        engine::PVRFileLayout layout;
        if (!engine::readPVRFileLayout(data, size, capability, &layout)) {
            continue;
        }
        for (unsigned int i = 0; i < layout.numberOfMipmaps; ++i) {
            const engine::PVRMipmap& level = layout.mipmaps[i];
            if (level.address < data || level.address + level.length > data + size) {
                __builtin_trap();
            }
            // Touch every byte so the sanitizer sees any stray range.
            volatile unsigned char sum = 0;
            for (unsigned int j = 0; j < level.length; ++j) {
                sum = static_cast<unsigned char>(sum + level.address[j]);
            }
            (void)sum;
        }
    }
    return 0;
}
