#include "app/linux/LaunchEnvironment.h"

#include <cstdlib>

LaunchEnvironment::LaunchEnvironment(Lookup lookup) : m_lookup(std::move(lookup)) {}

LaunchEnvironment LaunchEnvironment::current() {
    return LaunchEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

bool LaunchEnvironment::isSet(const char* name) const {
    const char* value = m_lookup(name);
    return value != nullptr && *value != '\0';
}

std::string LaunchEnvironment::windowProblem() const {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER")) {
        return "";
    }
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Run with --headless to draw offscreen, or under a virtual display with xvfb-run\n"
           "(for example: xvfb-run ./play), or choose an SDL video driver with SDL_VIDEODRIVER.";
}

std::string LaunchEnvironment::audioDriverFor(bool headless, bool soundOutput) const {
    if ((!headless && soundOutput) || isSet("SDL_AUDIODRIVER")) {
        return "";
    }
    return kHeadlessAudioDriver;
}

bool LaunchEnvironment::hasSoundOutput(const std::string& alsaCards,
                                       const std::function<bool(const std::string&)>& exists) const {
    if (isSet("XDG_RUNTIME_DIR")) {
        const std::string runtime = m_lookup("XDG_RUNTIME_DIR");
        if (exists(runtime + "/pulse/native") || exists(runtime + "/pipewire-0")) {
            return true;
        }
    }
    // ALSA lists each card on a line of its own, or says "--- no soundcards ---".
    return alsaCards.find_first_not_of(" \t\r\n") != std::string::npos &&
           alsaCards.find("no soundcards") == std::string::npos;
}
