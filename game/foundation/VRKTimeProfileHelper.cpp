/*
 * Keeps a map from section name to an owned Record. recordMeasurement creates or updates a record,
 * and findRecord hands out the raw pointer that currentValue and averageValue read. resetAll
 * zeroes the counters in place, so pointers already handed out stay valid. A record reads as -1.0
 * until it holds at least one finished measurement.
 */
#include "game/foundation/VRKTimeProfileHelper.h"

namespace VRKLibrary {

namespace {
constexpr float kNoValue = -1.0f;

bool hasValue(const VRKTimeProfileHelper::Record* record) {
    return record != nullptr && record->count > 0 && !record->running;
}
}  // namespace

VRKTimeProfileHelper::Record* VRKTimeProfileHelper::findRecord(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    auto found = records.find(name);
    return found != records.end() ? found->second.get() : nullptr;
}

void VRKTimeProfileHelper::resetAll() {
    for (auto& entry : records) {
        // Zeroing count alone makes both readers return -1.0 until the next measurement; last is
        // left as it was.
        entry.second->count = 0;
        entry.second->total = 0;
        entry.second->max = 0;
    }
}

float VRKTimeProfileHelper::currentValue(const Record* record) const {
    return hasValue(record) ? static_cast<float>(record->last) : kNoValue;
}

float VRKTimeProfileHelper::averageValue(const Record* record) const {
    if (!hasValue(record)) {
        return kNoValue;
    }
    // Divides in double so the mean keeps its fraction: a total of 30 over a count of 4 gives 7.5.
    return static_cast<float>(static_cast<double>(record->total) / static_cast<double>(record->count));
}

void VRKTimeProfileHelper::update(float dt) {
    if (enabled) {
        elapsed += dt;
    }
}

void VRKTimeProfileHelper::recordMeasurement(const char* name, std::int64_t duration) {
    if (name == nullptr) {
        return;
    }
    std::unique_ptr<Record>& record = records[name];
    if (!record) {
        record = std::make_unique<Record>();
    }
    record->running = false;
    record->count += 1;
    record->last = duration;
    record->total += duration;
    if (duration > record->max) {
        record->max = duration;
    }
}

}  // namespace VRKLibrary
