/*
 * Gates developer log lines on an environment variable that is read on every call, then formats
 * the message and passes it to GELog.
 */
#include "engine/platform/GELogDebug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/GELog.h"

namespace engine {

bool isDebugLogEnabled() {
    const char* value = std::getenv(kDebugLogVariable);
    // Unset, empty and exactly "0" mean off; any other text, such as "00" or "false", means on.
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

void GELogDebug(const char* format, ...) {
    if (!isDebugLogEnabled()) {
        return;
    }
    // "%s" below keeps a '%' in the formatted text from being read as a format again.
    char buffer[kMaxLogLength + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    GELog("%s", buffer);
}

}  // namespace engine
