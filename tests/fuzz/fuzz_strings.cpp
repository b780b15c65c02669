// The game's "Localizable.strings" reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/screens/VRKLocalizedStringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VRKLibrary::VRKLocalizedStringTable table;
    table.parse(reinterpret_cast<const char*>(data), size);
    // Look up a key made of the input's first bytes too.
    const std::string key(reinterpret_cast<const char*>(data), size < 8 ? size : 8);
    const char* text = table.find(key.c_str());
    if (text != nullptr && table.size() == 0) {
        __builtin_trap();
    }
    return 0;
}
