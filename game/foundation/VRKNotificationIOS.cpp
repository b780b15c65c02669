/*
 * Keeps the game's scheduled local notifications, at most one per type, together with the badge
 * number, and stores them as text through the NSUserDefaults serializer in a file under the data
 * directory. The single instance loads the file on first use. Every schedule, cancel, clear or
 * badge change then rewrites the whole file through save. parse reads the fields back by
 * "<type>.<field>" keys and drops any notification with a field missing, of the wrong kind or out
 * of range, counting each one as bad.
 */
#include "game/foundation/VRKNotificationIOS.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/NSUserDefaults.h"

namespace {

// A key with no type prefix that holds the badge number; parse skips it in its per-type loop.
constexpr char kBadgeKey[] = "badge";
// The fields of one notification, stored under "<type>.<field>".
constexpr char kFireDate[] = "fireDate";
constexpr char kRepeat[] = "repeatInterval";
constexpr char kAlertBody[] = "alertBody";
constexpr char kAlertAction[] = "alertAction";
constexpr char kSound[] = "soundName";
constexpr char kBadge[] = "badgeNumber";
// The type and the raw fire time in seconds, stored again as user info; parse drops a notification
// whose stored type differs from its key's type.
constexpr char kUserInfoType[] = "notificationType";
constexpr char kUserInfoFireDate[] = "notificationFireDate";

// The single instance, made and loaded by sharedNotification and deleted by
// purgeSharedNotification.
VRKNotificationIOS* s_pShared = nullptr;

using Values = NSUserDefaults::Values;
using Value = NSUserDefaults::Value;

// Each builder sets only the field matching its kind, and the reads below check that kind.
Value integerValue(std::int64_t number) {
    Value value;
    value.kind = NSUserDefaults::Kind::Integer;
    value.integer = number;
    return value;
}

Value doubleValue(double number) {
    Value value;
    value.kind = NSUserDefaults::Kind::Double;
    value.number = number;
    return value;
}

Value textValue(const std::string& text) {
    Value value;
    value.kind = NSUserDefaults::Kind::Text;
    value.text = text;
    return value;
}

// A value stored under a different kind counts as missing, so a fire date saved as text fails its
// read.
const Value* find(const Values& values, const std::string& key, NSUserDefaults::Kind kind) {
    const auto found = values.find(key);
    return found != values.end() && found->second.kind == kind ? &found->second : nullptr;
}

bool readInt(const Values& values, const std::string& key, int* out) {
    const Value* value = find(values, key, NSUserDefaults::Kind::Integer);
    // Stored 64-bit integers outside int's range are refused rather than cut down.
    if (value == nullptr || value->integer < INT_MIN || value->integer > INT_MAX) {
        return false;
    }
    *out = static_cast<int>(value->integer);
    return true;
}

bool readTime(const Values& values, const std::string& key, double* out) {
    const Value* value = find(values, key, NSUserDefaults::Kind::Double);
    // NaN and infinite times are refused.
    if (value == nullptr || !std::isfinite(value->number)) {
        return false;
    }
    *out = value->number;
    return true;
}

bool readText(const Values& values, const std::string& key, std::string* out) {
    const Value* value = find(values, key, NSUserDefaults::Kind::Text);
    if (value == nullptr) {
        return false;
    }
    *out = value->text;
    return true;
}

// The type of a "<type>.<field>" key; false for any other key.
bool typeOfKey(const std::string& key, int* type) {
    // Needs a non-empty number before the first dot: "12.fireDate" gives 12, while ".x" and "x"
    // give false.
    const std::size_t dot = key.find('.');
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    const std::string number = key.substr(0, dot);
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(number.c_str(), &end, 10);
    // The whole prefix must be the number and within int's range; "3a.x" fails because strtol
    // stops at 'a'.
    if (errno != 0 || end != number.c_str() + number.size() || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    *type = static_cast<int>(parsed);
    return true;
}

}  // namespace

VRKNotificationIOS* VRKNotificationIOS::sharedNotification() {
    // Made lazily and loaded once; after a purge, the next call makes a new instance and loads the
    // file again.
    if (s_pShared == nullptr) {
        s_pShared = new VRKNotificationIOS();
        s_pShared->load();
    }
    return s_pShared;
}

void VRKNotificationIOS::purgeSharedNotification() {
    delete s_pShared;
    s_pShared = nullptr;
}

void VRKNotificationIOS::scheduleNotificationWithItem(const VRKLocalNotificationItem& item, double fireTimeInSeconds,
                                                      int repeatInterval) {
    // Cancelling first removes and logs any notification of the same type, so each type holds at
    // most one entry; that cancel saves, and the save below writes the new entry.
    cancelScheduledLocalNotificationForType(item.type);
    ScheduledNotification notification;
    notification.type = item.type;
    notification.fireDate = convertTimeIntervalToDate(fireTimeInSeconds);
    notification.repeatInterval = repeatInterval;
    notification.alertBody = item.alertText;
    notification.alertAction = item.actionText;
    // An empty sound name is stored as kDefaultSoundName.
    notification.soundName = item.soundName.empty() ? kDefaultSoundName : item.soundName;
    // Each notification carries badge 1, whatever m_badgeNumber holds.
    notification.badgeNumber = 1;
    notification.userInfoType = item.type;
    // The fire time as given, in seconds, kept beside fireDate for the logs and the file.
    notification.userInfoFireDate = fireTimeInSeconds;
    m_scheduled[item.type] = notification;
    engine::GELog("scheduleNotification: %d, %lf", item.type, fireTimeInSeconds);
    save();
}

void VRKNotificationIOS::cancelScheduledLocalNotificationForType(int type) {
    const auto found = m_scheduled.find(type);
    // For a type not scheduled, nothing happens and nothing is saved.
    if (found == m_scheduled.end()) {
        return;
    }
    engine::GELog("deleteNotification: %d, %lf", found->second.userInfoType, found->second.userInfoFireDate);
    m_scheduled.erase(found);
    save();
}

void VRKNotificationIOS::cancelAllScheduledLocalNotifications() {
    // Saves even when the schedule is already empty, rewriting the file with only the badge.
    m_scheduled.clear();
    save();
}

std::vector<VRKNotificationIOS::ScheduledNotification> VRKNotificationIOS::scheduledLocalNotifications() const {
    std::vector<ScheduledNotification> list;
    // Copies in ascending type order, the map's order, so later changes do not reach the list.
    for (const auto& entry : m_scheduled) {
        list.push_back(entry.second);
    }
    return list;
}

const VRKNotificationIOS::ScheduledNotification* VRKNotificationIOS::findScheduled(int type) const {
    const auto found = m_scheduled.find(type);
    // Points into the schedule: it stays valid until that type is scheduled again or cancelled,
    // all are cleared, or the instance is purged.
    return found != m_scheduled.end() ? &found->second : nullptr;
}

void VRKNotificationIOS::setApplicationIconBadgeNumber(int number) {
    // Saved at once with the schedule; parse restores it on the next load.
    m_badgeNumber = number;
    save();
}

std::string VRKNotificationIOS::serialize(const Schedule& scheduled, int badgeNumber) {
    Values values;
    // E.g. type 3 writes eight keys, "3.fireDate" through "3.notificationFireDate", beside
    // "badge".
    values[kBadgeKey] = integerValue(badgeNumber);
    for (const auto& [type, notification] : scheduled) {
        const std::string prefix = std::to_string(type) + ".";
        values[prefix + kFireDate] = doubleValue(notification.fireDate);
        values[prefix + kRepeat] = integerValue(notification.repeatInterval);
        values[prefix + kAlertBody] = textValue(notification.alertBody);
        values[prefix + kAlertAction] = textValue(notification.alertAction);
        values[prefix + kSound] = textValue(notification.soundName);
        values[prefix + kBadge] = integerValue(notification.badgeNumber);
        values[prefix + kUserInfoType] = integerValue(notification.userInfoType);
        values[prefix + kUserInfoFireDate] = doubleValue(notification.userInfoFireDate);
    }
    return NSUserDefaults::serialize(values);
}

VRKNotificationIOS::Schedule VRKNotificationIOS::parse(const std::string& text, int* badgeNumber, int* badEntries) {
    int bad = 0;
    const Values values = NSUserDefaults::parse(text, &bad);
    int badge = 0;
    // A badge of the wrong kind or out of range counts as bad and reads as 0; a missing badge is 0
    // and is not counted.
    if (values.count(kBadgeKey) != 0 && !readInt(values, kBadgeKey, &badge)) {
        ++bad;
    }
    Schedule scheduled;
    std::map<int, bool> seen;
    // Each type has eight keys; the first one met stands for all of them, and later keys of that
    // type are skipped.
    for (const auto& entry : values) {
        int type = 0;
        if (entry.first == kBadgeKey) {
            continue;
        }
        // Each key that is not "<type>.<field>" counts as bad on its own.
        if (!typeOfKey(entry.first, &type)) {
            ++bad;
            continue;
        }
        if (seen.count(type) != 0) {
            continue;
        }
        seen[type] = true;
        const std::string prefix = std::to_string(type) + ".";
        ScheduledNotification notification;
        notification.type = type;
        // Every field, or the notification is not taken.
        const bool complete = readTime(values, prefix + kFireDate, &notification.fireDate) &&
                              readInt(values, prefix + kRepeat, &notification.repeatInterval) &&
                              readText(values, prefix + kAlertBody, &notification.alertBody) &&
                              readText(values, prefix + kAlertAction, &notification.alertAction) &&
                              readText(values, prefix + kSound, &notification.soundName) &&
                              readInt(values, prefix + kBadge, &notification.badgeNumber) &&
                              readInt(values, prefix + kUserInfoType, &notification.userInfoType) &&
                              readTime(values, prefix + kUserInfoFireDate, &notification.userInfoFireDate);
        // A notification whose stored type differs from its key is dropped too, so every entry's
        // type matches its key.
        if (complete && notification.userInfoType == type) {
            scheduled[type] = notification;
        } else {
            ++bad;
        }
    }
    // Both outputs are optional; bad also counts what NSUserDefaults::parse itself rejected.
    if (badgeNumber != nullptr) {
        *badgeNumber = badge;
    }
    if (badEntries != nullptr) {
        *badEntries = bad;
    }
    return scheduled;
}

void VRKNotificationIOS::load() {
    // Set before any early return, so a later save creates the file here when none exists yet.
    m_path = engine::PlatformDirectories::dataHome() + "/" + kFileName;
    struct stat status {};
    // When lstat fails, the schedule stays empty and the badge stays 0.
    if (::lstat(m_path.c_str(), &status) != 0) {
        return;  // nothing scheduled yet
    }
    // What the path leads to, links followed.
    const bool regular = ::stat(m_path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    std::ifstream file(m_path, std::ios::binary);
    // One byte over the limit is read, so a larger file shows up as too long instead of being cut
    // to size.
    std::string text(kMaxFileSize + 1, '\0');
    if (regular && file) {
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Keeps only the bytes actually read; a read that failed or was skipped leaves the text empty.
    text.resize(static_cast<std::size_t>(regular && file.gcount() > 0 ? file.gcount() : 0));
    if (!regular || !file.is_open() || text.size() > kMaxFileSize) {
        // Not a file of ours as it stands: set aside, never written over.
        file.close();
        const std::string aside = engine::GEFileUtils::sharedFileUtils()->moveAside(m_path, "unreadable");
        if (aside.empty()) {
            // With the file still in place, save writes nothing for the rest of the run, so its
            // bytes are not replaced.
            m_saveRefused = true;
            engine::GELog("local notifications: %s cannot be read; nothing is scheduled or saved this run",
                          m_path.c_str());
        } else {
            engine::GELog("local notifications: %s cannot be read; kept it as %s and nothing is scheduled",
                          m_path.c_str(), aside.c_str());
        }
        return;
    }
    int bad = 0;
    // parse fills the badge number as well; the entries it could read are kept.
    m_scheduled = parse(text, &m_badgeNumber, &bad);
    if (bad > 0) {
        // The next save drops them: the file's bytes are kept first.
        const std::string aside = engine::GEFileUtils::sharedFileUtils()->copyAside(m_path, "damaged", text);
        engine::GELog("local notifications: %d unreadable entries of %s were left out%s%s", bad, m_path.c_str(),
                      aside.empty() ? "" : "; the file is kept as ", aside.c_str());
        // The repaired file replaces it now, so the original is kept once.
        if (!aside.empty()) {
            save();
        }
    }
}

void VRKNotificationIOS::save() const {
    // Set only by load, when an unreadable file could not be moved aside.
    if (m_saveRefused) {
        return;
    }
    // The whole state is written each time; a failed write only logs, and the state in memory
    // stays as it is.
    const std::string text = serialize(m_scheduled, m_badgeNumber);
    if (!engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
            m_path.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
        engine::GELog("local notifications: cannot write %s", m_path.c_str());
    }
}
