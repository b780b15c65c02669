#include "GEMessageBox.h"

#include <cstdio>

namespace engine {

void GEMessageBox(const char* message, const char* title) {
    std::fprintf(stdout, "Engine: %s: %s\n", title != nullptr ? title : "", message != nullptr ? message : "");
    std::fflush(stdout);
}

}  // namespace engine
