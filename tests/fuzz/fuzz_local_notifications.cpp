// The local-notification stand-in keeps its schedule in a file that may be
// damaged: reading it must never crash, and what is read must be written and
// read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/VRKNotificationIOS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int badge = 0;
    int bad = 0;
    const VRKNotificationIOS::Schedule schedule = VRKNotificationIOS::parse(text, &badge, &bad);
    const std::string written = VRKNotificationIOS::serialize(schedule, badge);
    int badgeAgain = 0;
    int badAgain = 0;
    const VRKNotificationIOS::Schedule again = VRKNotificationIOS::parse(written, &badgeAgain, &badAgain);
    if (badAgain != 0 || badgeAgain != badge || VRKNotificationIOS::serialize(again, badgeAgain) != written) {
        std::abort();
    }
    for (const auto& [type, notification] : again) {
        if (notification.type != type || notification.userInfoType != type) {
            std::abort();
        }
    }
    return 0;
}
