// The screen demo's split of an HTTP answer into table rows, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/linux/DemoScreenLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<char> text(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    const std::vector<std::string> rows = DemoScreenLayer::rowsOfText(text);
    if (rows.size() > DemoScreenLayer::kMaxRows) {
        __builtin_trap();
    }
    for (const std::string& row : rows) {
        if (row.size() > DemoScreenLayer::kMaxRowBytes || row.find('\n') != std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
