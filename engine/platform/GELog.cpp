/*
 * Formats the message on the stack and writes it to standard output with a prefix and a newline.
 */
#include "engine/platform/GELog.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void GELog(const char* format, ...) {
    char buffer[kMaxLogLength + 1];
    va_list arguments;
    va_start(arguments, format);
    // Longer messages are cut at kMaxLogLength characters.
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    std::fputs("Engine: ", stdout);
    std::fputs(buffer, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace engine
