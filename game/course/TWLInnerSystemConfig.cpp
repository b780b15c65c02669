/*
 * Reads numbers from the tuning table by entry name and member name. Each lookup goes through
 * `findEntry`, which loads the file on first use. The float lookups turn a missing entry, member
 * or tag into 0.0. The text lookups return null instead.
 */
#include "game/course/TWLInnerSystemConfig.h"

#include "game/course/DataTableText.h"

namespace VRKLibrary {

namespace {

// Only the first two tags of an entry are searched.
constexpr int kTaggedValueCount = 2;

// Builds a member name such as `memberName("Value_", 1)` giving "Value_1", or `memberName("Tag_",
// 2)` giving "Tag_2".
std::string memberName(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

TWLInnerSystemConfig::~TWLInnerSystemConfig() {
    m_table.reset();
    m_loaded = false;
}

float TWLInnerSystemConfig::getValue(const std::string& entryName, int index) {
    const std::string* text = getValueText(entryName, index);
    return text == nullptr ? 0.0f : dataTextToFloat(*text);
}

float TWLInnerSystemConfig::getTaggedValue(const std::string& entryName, const std::string& tag) {
    const std::string* text = getTaggedValueText(entryName, tag);
    return text == nullptr ? 0.0f : dataTextToFloat(*text);
}

const std::string* TWLInnerSystemConfig::getValueText(const std::string& entryName, int index) {
    const RecordMap* entry = findEntry(entryName);
    return entry == nullptr ? nullptr : findField(*entry, memberName("Value_", index));
}

const std::string* TWLInnerSystemConfig::getTaggedValueText(const std::string& entryName, const std::string& tag) {
    const RecordMap* entry = findEntry(entryName);
    if (entry == nullptr) {
        return nullptr;
    }
    // The tag and value with the same number belong together. A match on "Tag_2" returns "Value_2"
    // even when "Value_1" exists.
    for (int n = 1; n <= kTaggedValueCount; ++n) {
        const std::string* tagText = findField(*entry, memberName("Tag_", n));
        if (tagText != nullptr && *tagText == tag) {
            return findField(*entry, memberName("Value_", n));
        }
    }
    return nullptr;
}

const RecordMap* TWLInnerSystemConfig::findEntry(const std::string& entryName) {
    // Every lookup passes through here, so the first lookup triggers the single load, and later
    // lookups return at once.
    loadData(false);
    if (!m_table) {
        return nullptr;
    }
    const auto found = m_table->find(entryName);
    return found == m_table->end() ? nullptr : &found->second;
}

void TWLInnerSystemConfig::loadData(bool reload) {
    if (m_loaded && !reload) {
        return;
    }
    // The old table goes before the read, so a failed reload leaves no table rather than the
    // previous one.
    m_table.reset();
    auto table = std::make_unique<TableMap>();
    // The JSON manager logs why a file could not be loaded.
    if (VRKJsonManager::getInstance()->loadDataFile(kFileName, *table)) {
        m_table = std::move(table);
    }
    // Set even when the read fails, which is what stops a failed load from being tried again.
    m_loaded = true;
}

}  // namespace VRKLibrary
