#pragma once

// A system alert with the title "Alert", a message and one "OK" button. There
// is no system alert here: the alert is written to the log, where a player
// running the game from a terminal and the tests can read it.
class IOSAlertPopup {
public:
    // Made on the first call (from any thread) and kept.
    static IOSAlertPopup* sharediOSAlertPopup();

    // A null message shows an empty alert.
    void showPopup(const char* message);

private:
    IOSAlertPopup() = default;
};
