#pragma once

// A system alert with the title "Alert", a message and one "OK" button: the
// engine's message box.
class IOSAlertPopup {
public:
    // Made on the first call (from any thread) and kept.
    static IOSAlertPopup* sharediOSAlertPopup();

    // A null message shows an empty alert.
    void showPopup(const char* message);

private:
    IOSAlertPopup() = default;
};
