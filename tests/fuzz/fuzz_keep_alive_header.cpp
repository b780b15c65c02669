// A server's answer headers come from outside: any header line must read as
// no announcement or as seconds within the limit, never crash or read past
// its end, and only a Keep-Alive header naming a timeout may announce one.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/linux/KeepAliveHeader.h"

using engine::KeepAliveHeader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const long seconds = KeepAliveHeader::timeoutSeconds(line);
    if (seconds < -1 || seconds > KeepAliveHeader::kMaxSeconds) {
        __builtin_trap();
    }
    if (seconds >= 0) {
        std::string lower(line);
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lower.rfind("keep-alive:", 0) != 0 || lower.find("timeout") == std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
