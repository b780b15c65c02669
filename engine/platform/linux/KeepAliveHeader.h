#pragma once

#include <string_view>

namespace engine {

// How long a server says it keeps an idle connection, read from one header
// line of its answer: the "timeout" parameter of a "Keep-Alive" header
// ("Keep-Alive: timeout=5, max=100").
class KeepAliveHeader {
public:
    // A larger announcement reads as this many seconds (over eleven days).
    static constexpr long kMaxSeconds = 1000000;

    // The whole seconds the line's timeout parameter names: its leading
    // digits, quoted or not. -1 when the line is no Keep-Alive header or names
    // no timeout that starts with a digit.
    static long timeoutSeconds(std::string_view line);

    KeepAliveHeader() = delete;
};

}  // namespace engine
