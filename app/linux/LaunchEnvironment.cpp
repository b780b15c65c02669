/*
 * Answers start-up questions from environment variables read through the lookup given at
 * construction; current() binds that lookup to getenv, so other lookups can be passed in instead.
 * isSet treats an empty value like a missing one, and every check goes through it. windowProblem
 * and headlessGLProblem return text for the player, and audioDriverFor picks SDL's audio driver.
 * hasSoundOutput looks for a sound server socket or an ALSA card, giving the flag audioDriverFor
 * takes.
 */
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
    // Any one of the three is enough; the empty string means a window can open.
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER")) {
        return "";
    }
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
           "Run with --headless to draw offscreen, or under a virtual display with xvfb-run\n"
           "(for example: xvfb-run ./play), or choose an SDL video driver with SDL_VIDEODRIVER.";
}

std::string LaunchEnvironment::headlessGLProblem(const std::string& failure) const {
    // Where libglvnd finds its EGL vendors, and where Mesa's loader finds its drivers.
    static constexpr const char* kPointers[] = {"__EGL_VENDOR_LIBRARY_FILENAMES", "__EGL_VENDOR_LIBRARY_DIRS",
                                                "LIBGL_DRIVERS_PATH", "MESA_LOADER_DRIVER_OVERRIDE", "GALLIUM_DRIVER"};
    std::string set;
    std::string names;
    // names lists every pointer variable for the message shown when none is set. set gets one line
    // per variable that has a value, such as a newline, two spaces and "GALLIUM_DRIVER=" followed
    // by its value.
    for (const char* name : kPointers) {
        names += std::string(names.empty() ? "" : ", ") + name;
        if (isSet(name)) {
            // isSet has just confirmed the value is non-null and non-empty, so it can be appended
            // directly.
            set += std::string("\n  ") + name + "=" + m_lookup(name);
        }
    }
    std::string text = "no GL driver could be opened to draw offscreen (" + failure +
                       ").\n"
                       "Check that Mesa's EGL and GL drivers are installed (on Debian: libegl-mesa0 and\n"
                       "libgl1-mesa-dri, which ./play installs) and that /usr/share/glvnd/egl_vendor.d/ lists Mesa's.\n";
    if (set.empty()) {
        return text + "No variable points the GL loader or the driver elsewhere (none of " + names + " is set).";
    }
    return text + "These variables point the GL loader or the driver elsewhere; unset them or check what they name:" +
           set;
}

std::string LaunchEnvironment::audioDriverFor(bool headless, bool soundOutput) const {
    // A window with sound output, or a driver already chosen through SDL_AUDIODRIVER, keeps SDL's
    // own choice. A headless run, or a window with no sound output, gets the dummy driver. For
    // example, headless with SDL_AUDIODRIVER set gives the empty string.
    if ((!headless && soundOutput) || isSet("SDL_AUDIODRIVER")) {
        return "";
    }
    return kHeadlessAudioDriver;
}

bool LaunchEnvironment::hasSoundOutput(const std::string& alsaCards,
                                       const std::function<bool(const std::string&)>& exists) const {
    // A sound server socket is enough even when ALSA lists no card.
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
