#pragma once

#include <cstddef>

namespace engine {

// The engine's one log: "Engine: ", the printf-style message, a newline, on
// standard output. Messages longer than the buffer are cut at its end.
constexpr std::size_t kMaxLogLength = 16 * 1024;

void GELog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
