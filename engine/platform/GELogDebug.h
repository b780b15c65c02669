#pragma once

namespace engine {

// Lines for developers, not players: written as GELog writes them, but only
// while the environment variable RUNNER_DEBUG_LOG is set to something other
// than "" or "0".
constexpr const char* kDebugLogVariable = "RUNNER_DEBUG_LOG";

bool isDebugLogEnabled();

void GELogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
