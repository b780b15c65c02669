/*
 * Checks that the alert popup is one shared instance and that each message is printed as an engine
 * message box titled Alert, with a null message printed as empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/IOSAlertPopup.h"

namespace {

TEST(AlertPopupTest, TheAlertIsAMessageBoxTitledAlert) {
    IOSAlertPopup* popup = IOSAlertPopup::sharediOSAlertPopup();
    EXPECT_EQ(popup, IOSAlertPopup::sharediOSAlertPopup());
    testing::internal::CaptureStdout();
    popup->showPopup("The download failed");
    popup->showPopup(nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "Engine: message box: Alert: The download failed\nEngine: message box: Alert: \n");
}

}  // namespace
