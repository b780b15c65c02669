/*
 * Turns the texts of the JSON data tables into numbers and reads a record's required fields. A
 * missing field yields a reference to one shared empty text and is remembered by name, so a
 * record's gaps come out together in a single log line.
 */
#include "game/course/DataTableText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/platform/GELog.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

// Lives for the whole program, because text() hands out references to it.
const std::string kEmpty;

}  // namespace

int dataTextToInt(const std::string& text) {
    return clampedTextToInt(text);
}

float dataTextToFloat(const std::string& text) {
    // atof already takes the leading number, so "12abc" reads as 12 and "abc" as 0.
    const double value = std::atof(text.c_str());
    // A text such as "nan" parses to NaN, which is read as 0.
    if (std::isnan(value)) {
        return 0.0f;
    }
    // Narrowing a double beyond the float range is undefined; clamp it first.
    if (value > FLT_MAX) {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

const std::string* findField(const RecordMap& record, const std::string& name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &found->second;
}

const std::string& RequiredFields::text(const std::string& name) {
    const std::string* value = findField(m_record, name);
    if (value == nullptr) {
        m_missing.push_back(name);
        return kEmpty;
    }
    return *value;
}

void RequiredFields::reportMissing(const char* fileName, const std::string& recordKey) const {
    if (m_missing.empty()) {
        return;
    }
    std::string names;
    for (const std::string& name : m_missing) {
        // Missing fields "a" and "b" join as "a, b", with no separator before the first.
        names += names.empty() ? name : ", " + name;
    }
    engine::GELog("%s: record \"%s\" lacks %s; read as empty or 0", fileName, recordKey.c_str(), names.c_str());
}

}  // namespace VRKLibrary
