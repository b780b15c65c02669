/*
 * Logs the title and message and flushes stdout; null arguments print as empty text.
 */
#include "engine/platform/linux/GEMessageBox.h"
#include "engine/platform/GELog.h"

#include <cstdio>

namespace engine {

void GEMessageBox(const char* message, const char* title) {
    GELog("%s: %s", title != nullptr ? title : "", message != nullptr ? message : "");
    std::fflush(stdout);
}

}  // namespace engine
