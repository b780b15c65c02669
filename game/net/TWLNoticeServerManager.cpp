/*
 * Runs the pre-login notice check. start sends the version, server-state and news requests, each
 * tagged with the check's number, and schedules update as a 25-second time-out. Every answer is
 * parsed into the manager's state and popup texts whatever check it belongs to. Only answers
 * tagged with the current check count toward the three that end it. finishCheck resets the
 * counters, unschedules the time-out and tells the delegate whether the server is down or an
 * update is required. parseNoticeDateTime turns the notice's date texts into seconds.
 */
#include "game/net/TWLNoticeServerManager.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/TWLHttpNoticeServerRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKTimeUtility.h"

using engine::GEDictionary;

namespace VRKLibrary {

namespace {

std::string textOf(GEDictionary* answer, const char* name) {
    // An absent answer or key gives an empty string.
    const engine::GEString* value = answer != nullptr ? answer->valueForKey(name) : nullptr;
    return value != nullptr ? std::string(value->getCString()) : std::string();
}

int integerOf(GEDictionary* answer, const char* name) {
    return clampedTextToInt(textOf(answer, name));
}

float floatOf(GEDictionary* answer, const char* name) {
    // atof returns 0 for empty or non-numeric text, so a missing "mainVersion" reads as 0, which
    // never requires an update.
    return static_cast<float>(std::atof(textOf(answer, name).c_str()));
}

bool hasText(GEDictionary* answer, const char* name) {
    // Tests that the key holds a string at all, which an empty value from textOf cannot tell apart
    // from a missing key.
    return answer != nullptr && dynamic_cast<engine::GEString*>(answer->objectForKey(name)) != nullptr;
}

}  // namespace

void TWLNoticeServerManager::start(TWLNoticeServerManagerDelegate* delegate) {
    m_elapsedTime = 0.0f;
    m_replyCount = 0;
    m_delegate = delegate;
    // Each check takes a fresh number (1, 2, …). Answers tagged with an older number stop
    // counting. 0 is kept for "no check running".
    m_currentCheck = ++m_lastCheck;
    engine::GEScheduler* scheduler = engine::GEDirector::sharedDirector()->getScheduler();
    // Drops a time-out left from an earlier check, so only one update is scheduled.
    scheduler->unscheduleAllForTarget(this);
    scheduler->scheduleUpdateForTarget(this, kUpdatePriority, false);
    // The counters and the check number are set before any request goes out, so every answer of
    // this check is counted from zero.
    requestVersion();
    requestServerNotice();
    requestNotice();
}

void TWLNoticeServerManager::showServerState() {
    // The maintenance popup takes precedence: while the server is down, the update popup is not
    // shown even when an update is required.
    if (!m_serverAlive) {
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kMaintenanceNotice);
    } else if (m_updateRequired) {
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kUpdateNotice);
    }
}

bool TWLNoticeServerManager::isNoticeActive() const {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    // Without a synchronised clock there is never an active notice, whatever its dates.
    if (!clock->isSynced() || !m_noticeValid) {
        return false;
    }
    const double now = clock->getCurrentTime();
    // Both ends of the period are inclusive.
    return m_noticeStart <= now && now <= m_noticeEnd;
}

void TWLNoticeServerManager::closeNotice() {
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kNotice);
    // Clearing validity makes isNoticeActive false at once. The stored id makes parseNotice treat
    // the same notice as seen on later checks.
    m_noticeValid = false;
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey(kNoticeIdKey, getNoticePopup(ScreenId::kNotice).noticeId);
    store->flush();
}

void TWLNoticeServerManager::update(float dt) {
    m_elapsedTime += dt;
    // update runs every frame. Once 25 seconds of dt have added up, the check ends unblocked.
    // finishCheck unschedules update, so the time-out fires once.
    if (m_elapsedTime >= kTimeoutSeconds) {
        engine::GELog("the notice server did not answer within %.0f seconds; the start goes on", kTimeoutSeconds);
        finishCheck(false);
    }
}

bool TWLNoticeServerManager::onHttpResponse(VRKHttpRequest* request) {
    return onResponse(request);
}

bool TWLNoticeServerManager::onResponse(VRKHttpRequest* request) {
    auto* answer = dynamic_cast<GEDictionary*>(request->getResponseData());
    // Any other code is a failure, including the transfer-failed code set for a host that is not
    // configured.
    const bool succeeded = request->getResponseCode() == TWLHttpNoticeServerRequest::kSuccessCode;
    const std::string name = request->getRequestName();
    // Each failed document falls back to the value that blocks nothing: no update, server alive,
    // no notice.
    if (name == kVersionPath) {
        if (succeeded) {
            parseVersion(answer);
        } else {
            m_updateRequired = false;
            m_updateLink.clear();
        }
    }
    if (name == kServerNoticePath) {
        if (succeeded) {
            parseServerNotice(answer);
        } else {
            m_serverAlive = true;
        }
    }
    if (name == kNoticePath) {
        if (succeeded) {
            parseNotice(answer);
        } else {
            m_noticeValid = false;
        }
    }
    // Answers of a check that is over (timed out or replaced) still take
    // effect above but no longer count.
    const auto* check = dynamic_cast<engine::GEInteger*>(request->getAttachedObject());
    // A missing or foreign tag does not count. A current check of 0 means finishCheck already ran,
    // after the time-out or the third answer.
    if (check == nullptr || check->getValue() != m_currentCheck || m_currentCheck == 0) {
        return true;
    }
    // The third counted answer ends the check. For example, a "mainVersion" of 1.40 with the
    // server alive gives blocked = true.
    if (++m_replyCount >= 3) {
        finishCheck(!m_serverAlive || m_updateRequired);
    }
    return true;
}

void TWLNoticeServerManager::parseVersion(GEDictionary* answer) {
    const float version = floatOf(answer, "mainVersion");
    // Written as a negation so a NaN also means no update. "1.32" converts to the same float as
    // kGameVersion, so it is not an update; "1.33" is.
    if (!(version > kGameVersion)) {
        m_updateRequired = false;
        m_updateLink.clear();
        return;
    }
    m_updateRequired = true;
    m_updateLink = textOf(answer, "itunesLink");
    TWLNoticePopupContent content;
    content.title = textOf(answer, "title");
    content.message = textOf(answer, "message");
    content.link = m_updateLink;
    content.updateNotice = true;
    setNoticePopup(ScreenId::kUpdateNotice, content);
}

void TWLNoticeServerManager::parseServerNotice(GEDictionary* answer) {
    // An error page served with status 200 says nothing about the server.
    if (!hasText(answer, "isAlive")) {
        engine::GELog("the server-state notice has no isAlive; it is taken as a failed transfer");
        m_serverAlive = true;
        return;
    }
    // 0 means down; any other number means alive.
    m_serverAlive = integerOf(answer, "isAlive") != 0;
    if (m_serverAlive) {
        return;
    }
    TWLNoticePopupContent content;
    content.title = textOf(answer, "title");
    content.message = textOf(answer, "message");
    setNoticePopup(ScreenId::kMaintenanceNotice, content);
}

void TWLNoticeServerManager::parseNotice(GEDictionary* answer) {
    const std::string id = textOf(answer, "noticeId");
    const std::string seen = engine::GEUserDefault::sharedUserDefault()->getStringForKey(kNoticeIdKey, "");
    // Read before the dates so the log below fires only for a notice that claimed to be valid.
    m_noticeValid = integerOf(answer, "isValid") != 0;
    const int zone = integerOf(answer, "time_zone");
    const std::optional<std::int64_t> start = parseNoticeDateTime(textOf(answer, "start_dt"));
    const std::optional<std::int64_t> end = parseNoticeDateTime(textOf(answer, "end_dt"));
    if (!start || !end) {
        if (m_noticeValid) {
            engine::GELog("the notice's start_dt or end_dt is not a date of the form YYYY-MM-DD hh:mm:ss; "
                          "there is no notice");
        }
        m_noticeValid = false;
        return;
    }
    m_noticeStart = static_cast<double>(*start);
    m_noticeEnd = static_cast<double>(*end);
    // time_zone 1 keeps the dates in the server's zone. Any other value moves them to the device's
    // zone: on a UTC+1 device the shift is 3600 − 32400 = −28800, so the period starts and ends 8
    // hours later.
    if (zone != 1) {
        // The dates are in the device's own time.
        const double shift = VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT() - kServerZoneSeconds;
        m_noticeStart -= shift;
        m_noticeEnd -= shift;
    }
    // Checked after the dates are stored, so a seen notice still records its period but is never
    // valid.
    if (id == seen) {
        m_noticeValid = false;
        return;
    }
    // An invalid notice leaves the previous kNotice texts in place.
    if (!m_noticeValid) {
        return;
    }
    TWLNoticePopupContent content;
    content.noticeId = id;
    content.title = textOf(answer, "title");
    content.message = textOf(answer, "message");
    content.link = textOf(answer, "buttonLink");
    content.updateNotice = false;
    setNoticePopup(ScreenId::kNotice, content);
}

void TWLNoticeServerManager::purgeInstance() {
    TWLNoticeServerManager* manager = existingInstance();
    if (manager == nullptr) {
        return;
    }
    // Unscheduled before release, so the scheduler keeps no entry for the released object.
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(manager);
    manager->release();
}

void TWLNoticeServerManager::requestVersion() {
    sendRequest(kVersionPath, std::string(), GameSettings::kNoticeServerUrlName);
}

void TWLNoticeServerManager::requestServerNotice() {
    sendRequest(kServerNoticePath, std::string(), GameSettings::kNoticeServerUrlName);
}

void TWLNoticeServerManager::requestNotice() {
    sendRequest(kNoticePath, GameSettings::getInstance()->noticeStorageUrl() + kNoticeStoragePath,
                GameSettings::kNoticeStorageUrlName);
}

void TWLNoticeServerManager::sendRequest(const char* path, const std::string& explicitUrl, const char* hostSetting) {
    auto request = std::make_unique<TWLHttpNoticeServerRequest>();
    // An empty dictionary: these requests carry no parameters.
    request->setRequest(path, GEDictionary::create());
    // Only the news notice has an explicit URL (storage host + path); the other two carry only
    // their path.
    if (!explicitUrl.empty()) {
        request->setExplicitUrl(explicitUrl);
    }
    if (!GameSettings::getInstance()->isSet(hostSetting)) {
        // No such server here: the document fails on a later frame, as an
        // unreachable host would, without waiting for a connection.
        engine::GELog("no %s is set: %s is not asked for", hostSetting, path);
        // The request takes the failure branch of onResponse and still counts toward the three
        // answers, so a missing host never holds the check until the time-out.
        request->setResponseCode(VRKHttpRequestManager::kTransferFailedCode);
        request->setResolvedLocally(true);
    }
    // The tag onResponse compares with m_currentCheck.
    request->setAttachedObject(engine::GEInteger::create(m_currentCheck));
    TWLHttpRequestManager::getInstance()->sendWithListener(std::move(request), this);
}

void TWLNoticeServerManager::finishCheck(bool blocked) {
    // Copied and cleared first, so a delegate that calls start again gets a fresh check that is
    // not wiped afterwards.
    TWLNoticeServerManagerDelegate* delegate = m_delegate;
    m_delegate = nullptr;
    m_replyCount = 0;
    m_elapsedTime = 0.0f;
    // From here on, late answers of this check are still parsed but not counted.
    m_currentCheck = 0;
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    // Last: the delegate may start the next check.
    if (delegate != nullptr) {
        delegate->onNoticeCheckFinished(blocked);
    }
}

TWLNoticePopupContent TWLNoticeServerManager::getNoticePopup(int screenId) const {
    const auto found = m_noticePopups.find(screenId);
    // A screen with no content set gives empty texts.
    return found != m_noticePopups.end() ? found->second : TWLNoticePopupContent();
}

std::optional<std::int64_t> parseNoticeDateTime(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int consumed = 0;
    // The field widths cap each number's digits. %n stores how many characters were read and is
    // not counted in the result, so a full date gives exactly 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6) {
        return std::nullopt;
    }
    // Only whitespace may follow the seconds.
    for (std::size_t i = static_cast<std::size_t>(consumed); i < text.size(); ++i) {
        if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    // Seconds may be 60 for a leap second. Day 31 in a shorter month passes here and is caught
    // after mktime.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60) {
        return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // −1 lets mktime decide whether daylight saving applies to that local time.
    parts.tm_isdst = -1;
    const std::time_t local = std::mktime(&parts);
    // mktime moves a 31st of a shorter month into the next one.
    if (local == static_cast<std::time_t>(-1) || parts.tm_mday != day || parts.tm_mon != month - 1) {
        return std::nullopt;
    }
    // mktime read the fields as device time. Adding the device's offset gives the fields as GMT,
    // and subtracting 32400 gives the instant when a UTC+9 clock shows them.
    return static_cast<std::int64_t>(local) + VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT() -
           TWLNoticeServerManager::kServerZoneSeconds;
}

}  // namespace VRKLibrary
