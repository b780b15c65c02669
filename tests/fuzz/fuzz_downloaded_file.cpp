// What the file server sends in place of a data file: the checks that decide
// whether a download may replace the shipped file must answer for any bytes,
// never crash, and leave no JSON node behind. The first byte picks the kind
// of file the rest claims to be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/Json.h"
#include "game/net/DownloadedFileCheck.h"

namespace {

constexpr const char* kPaths[] = {
    "default/PlatformData.txt", "default/JellyData.txt", "default/GroupData.txt", "default/GondolaData.txt",
    "default/Table.vkj",        "image/a.png",           "image/b.jpg",           "default/sheet.plist",
    "default/notes.txt",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string path = kPaths[data[0] % (sizeof kPaths / sizeof kPaths[0])];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t before = jsonLiveNodeCount();
    std::string why;
    const bool readable = VRKLibrary::DownloadedFileCheck::isReadable(path, bytes, &why);
    if (readable != why.empty()) {
        std::abort();  // a refusal always says why, and only a refusal
    }
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
