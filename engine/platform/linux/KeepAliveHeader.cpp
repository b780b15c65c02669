/*
 * Reads the idle timeout from one HTTP header line. The name before the first colon is compared
 * case-insensitively with "keep-alive", and the rest is split at commas that are outside double
 * quotes. The first parameter named "timeout" gives its leading digits, capped at kMaxSeconds.
 * Every failure comes back as -1.
 */
#include "engine/platform/linux/KeepAliveHeader.h"

#include <cctype>

namespace engine {

namespace {

// Only the first argument is folded to lower case, so callers must pass the expected word already
// in lower case.
bool equalNoCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

long leadingSeconds(std::string_view value) {
    if (!value.empty() && value.front() == '"') {
        value.remove_prefix(1);
    }
    long seconds = 0;
    size_t digits = 0;
    while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits]))) {
        // Once the running value reaches the cap it stays there, so a long run of digits cannot
        // overflow. For "99999999", seven digits give 9999999 and the eighth gives 1000000.
        seconds = seconds >= KeepAliveHeader::kMaxSeconds ? KeepAliveHeader::kMaxSeconds
                                                          : seconds * 10 + (value[digits] - '0');
        ++digits;
    }
    // A value with no leading digit, such as "timeout=abc" or "timeout=", gives -1.
    if (digits == 0) {
        return -1;
    }
    return seconds > KeepAliveHeader::kMaxSeconds ? KeepAliveHeader::kMaxSeconds : seconds;
}

}  // namespace

long KeepAliveHeader::timeoutSeconds(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || !equalNoCase(line.substr(0, colon), "keep-alive")) {
        return -1;
    }
    const std::string_view parameters = line.substr(colon + 1);
    size_t start = 0;
    bool quoted = false;
    // The extra pass with at equal to the size closes the last parameter, which has no comma after
    // it. For " timeout=5, max=100" the comma cuts off " timeout=5"; its trimmed name matches, and
    // its value "5" gives 5.
    for (size_t at = 0; at <= parameters.size(); ++at) {
        // A comma inside a quoted value does not end its parameter.
        if (at < parameters.size()) {
            const char c = parameters[at];
            if (quoted && c == '\\') {
                ++at;
            } else if (c == '"') {
                quoted = !quoted;
            }
            if (quoted || c != ',') {
                continue;
            }
        }
        const std::string_view parameter = parameters.substr(start, at - start);
        start = at + 1;
        const size_t equals = parameter.find('=');
        if (equals != std::string_view::npos && equalNoCase(trimmed(parameter.substr(0, equals)), "timeout")) {
            // Only the first timeout parameter is read. If its value has no digit, the result is
            // -1 even when a later one has digits.
            return leadingSeconds(trimmed(parameter.substr(equals + 1)));
        }
    }
    return -1;
}

}  // namespace engine
