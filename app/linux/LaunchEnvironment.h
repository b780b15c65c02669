#pragma once

#include <functional>
#include <string>

// What the environment settles before the game starts: whether a window can
// be shown at all, and which sound driver a headless run uses.
class LaunchEnvironment {
public:
    // An environment variable's value, or null when it is not set.
    using Lookup = std::function<const char*(const char*)>;

    static constexpr const char* kHeadlessAudioDriver = "dummy";

    explicit LaunchEnvironment(Lookup lookup);
    // The process's own environment.
    static LaunchEnvironment current();

    // Why a window cannot be opened, in words for the player; empty when it
    // can. Without an X or Wayland display SDL would quietly draw nowhere,
    // unless a video driver was chosen on purpose.
    std::string windowProblem() const;

    // What a headless run says when the GL driver cannot be opened (failure:
    // how EGL refused): what is missing and what to check, the variables
    // that point the GL loader or the driver elsewhere named with the values
    // they have here.
    std::string headlessGLProblem(const std::string& failure) const;

    // The SDL audio driver to set, or empty to leave SDL's own choice: a
    // headless run has nobody listening, and a window on a machine with no
    // sound output would only have ALSA print its errors by the dozen, so
    // both take the silent driver unless one is set.
    std::string audioDriverFor(bool headless, bool soundOutput = true) const;

    // Whether there is somewhere to play sound: a sound server's socket under
    // XDG_RUNTIME_DIR (PulseAudio or PipeWire), or a card in ALSA's list of
    // cards (the text of /proc/asound/cards). exists tells whether a path is there.
    bool hasSoundOutput(const std::string& alsaCards, const std::function<bool(const std::string&)>& exists) const;

private:
    bool isSet(const char* name) const;

    Lookup m_lookup;
};
