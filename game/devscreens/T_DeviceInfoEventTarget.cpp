/*
 * Builds a screen of plain text labels from the device details the game keeps. infoLines gathers
 * the texts once per build, reading the device manager, the current UTC components and one
 * localized lookup, and buildUI turns them into labels placed by the kLineY table, so the two must
 * stay in step. releaseUI lets the labels go with the layers' content before the base tears the
 * screen down.
 */
#include "game/devscreens/T_DeviceInfoEventTarget.h"

#include <chrono>
#include <cstdio>

#include "engine/render/GELabelTTF.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/VRKTimeUtility.h"
#include "game/screens/localizedString.h"

namespace VRKLibrary {

namespace {

// The y of each line of infoLines, in order.
constexpr float kLineY[] = {20, 40, 60, 80, 100, 120, 140, 160, 180, 220};

// Formats into a 512-byte buffer: snprintf cuts any longer text at 511 characters, so a line never
// overruns, it only loses its end.
template <typename... Values>
std::string formatted(const char* format, Values... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

std::vector<std::string> T_DeviceInfoEventTarget::infoLines() {
    const VRKDeviceInfoManager* device = VRKDeviceInfoManager::getInstance();
    // Seconds since the epoch as a double, the form dateComponentsFromGMT takes.
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    int week = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The five components start at zero, so a call that fills none of them prints "0 0 0 0 0".
    VRKTimeUtility::dateComponentsFromGMT(now, &week, &day, &hour, &minute, &second);
    return {
        formatted("device ID : %s", device->getDeviceIdentifier().c_str()),
        formatted("device Name : %s", device->getDeviceDescription().c_str()),
        formatted("device Type : %s", device->getPlatformName().c_str()),
        formatted("countryCode : %s", device->getCountryCode().empty() ? "unknown" : device->getCountryCode().c_str()),
        formatted("languageCode : %s", device->getLanguage().c_str()),
        formatted("getDeviceTimeZoneDistanceFromGMT : %d", VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT()),
        formatted("getDataComponentsFromGMT : %d %d %d %d %d", week, day, hour, minute, second),
        formatted("Screen Resolution : %d x %d ", device->getScreenWidth(), device->getScreenHeight()),
        formatted("Screen Resolution Scale : %f", static_cast<double>(device->getScreenScale())),
        formatted("label_0 : %s", localizedString(kLocalizedKey)),
    };
}

void T_DeviceInfoEventTarget::buildUI() {
    BlankET::buildUI();
    const std::vector<std::string> lines = infoLines();
    // Ten texts meet ten y values; the loop stops at the shorter of the two, so a line added to
    // infoLines without a y here is never shown.
    for (std::size_t i = 0; i < lines.size() && i < std::size(kLineY); ++i) {
        engine::GELabelTTF* label = engine::GELabelTTF::create(lines[i].c_str(), kFontName, kFontSize);
        // A label that cannot be made leaves a gap at its y and the rest still show.
        if (label == nullptr) {
            continue;
        }
        // Anchored at its lower left, each line starts at x 10 however long its text is.
        label->setAnchorPoint(engine::GEPoint(0, 0));
        label->setPosition(engine::GEPoint(10, kLineY[i]));
        getLayer(kWorldLayer)->addChild(label, 1);
    }
}

void T_DeviceInfoEventTarget::releaseUI() {
    releaseAllObjects();
    BlankET::releaseUI();
}

}  // namespace VRKLibrary
