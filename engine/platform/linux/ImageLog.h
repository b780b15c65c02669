#pragma once

#include <cstdarg>
#include <cstdio>

namespace engine {

// The image and font code reports bad input on standard output with the
// engine's prefix, like the rest of the engine's logging.
__attribute__((format(printf, 1, 2))) inline void logImageError(const char* format, ...) {
    std::fputs("Engine: ", stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace engine
