/*
 * Logs every message box, flushes stdout, then passes the texts to the presenter registered
 * through GESetMessageBoxPresenter; null texts become empty strings.
 */
#include "engine/platform/GEMessageBox.h"

#include <cstdio>

#include "engine/platform/GELog.h"

namespace engine {

namespace {
GEMessageBoxPresenter s_presenter = nullptr;
}  // namespace

void GEMessageBox(const char* message, const char* title) {
    const std::string text = message != nullptr ? message : "";
    const std::string heading = title != nullptr ? title : "";
    GELog("message box: %s: %s", heading.c_str(), text.c_str());
    std::fflush(stdout);
    // Without a registered presenter the log line is the only output.
    if (s_presenter != nullptr) {
        s_presenter(text, heading);
    }
}

void GESetMessageBoxPresenter(GEMessageBoxPresenter presenter) {
    s_presenter = presenter;
}

}  // namespace engine
