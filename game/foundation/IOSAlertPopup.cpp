#include "game/foundation/IOSAlertPopup.h"

#include "engine/platform/GEMessageBox.h"

IOSAlertPopup* IOSAlertPopup::sharediOSAlertPopup() {
    // A function-local static is made once even when threads race to it.
    static IOSAlertPopup* s_pPopup = new IOSAlertPopup();
    return s_pPopup;
}

void IOSAlertPopup::showPopup(const char* message) {
    engine::GEMessageBox(message != nullptr ? message : "", "Alert");
}
