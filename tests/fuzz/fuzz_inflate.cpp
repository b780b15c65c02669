// Feeds arbitrary bytes to the memory inflate helpers and the GEZ container
// check. A first byte with the low bit set also wraps the rest in a GEZ header
// whose announced length comes from the next four bytes, so the length check
// sees real zlib streams as well as random ones.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/ZipUtils.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The helpers log every refused input; keep the fuzzer's output readable.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 0;  // logging stays on; harmless
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > UINT_MAX) {
        return 0;
    }
    const auto length = static_cast<unsigned int>(size);

    unsigned char* out = nullptr;
    unsigned int outLength = 0;
    const int status = inflateMemoryWithHintCore(data, length, &out, &outLength, 16);
    if ((status == 0) != (out != nullptr)) {
        std::abort();
    }
    delete[] out;

    const int inflated = inflateMemory(data, length, &out);
    if (out == nullptr && inflated != 0) {
        std::abort();
    }
    delete[] out;

    const int gez = inflateGEZData(data, size, &out);
    if ((gez < 0) != (out == nullptr)) {
        std::abort();
    }
    std::free(out);

    if (size >= 5 && (data[0] & 1) != 0) {
        std::vector<unsigned char> wrapped = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0,
                                              data[1], data[2], data[3], data[4]};
        wrapped.insert(wrapped.end(), data + 5, data + size);
        const int result = inflateGEZData(wrapped.data(), wrapped.size(), &out);
        if ((result < 0) != (out == nullptr)) {
            std::abort();
        }
        std::free(out);
    }
    return 0;
}
