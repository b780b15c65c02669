#pragma once

#include <memory>
#include <string>

#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The tuning table "InnerSystemConfig.vkj": every number that shapes a run
// and belongs to no stage or level, looked up by entry name. An entry holds
// "Value_1", or up to two tagged values ("Tag_1"/"Value_1", "Tag_2"/"Value_2").
// Every lookup yields a float, 0.0 for anything the table lacks; readers copy
// what they need once, since each lookup builds names and searches maps.
class TWLInnerSystemConfig : public VRKSingleton<TWLInnerSystemConfig> {
public:
    static constexpr const char* kFileName = "InnerSystemConfig.vkj";

    ~TWLInnerSystemConfig() override;

    // The number in the entry's "Value_<index>"; 0.0 when it is missing.
    float getValue(const std::string& entryName, int index);
    // The number of the first of "Tag_1", "Tag_2" whose text equals the tag
    // (case-sensitive); 0.0 without a match or without that value.
    float getTaggedValue(const std::string& entryName, const std::string& tag);

    // The same lookups giving the member text, or null.
    const std::string* getValueText(const std::string& entryName, int index);
    const std::string* getTaggedValueText(const std::string& entryName, const std::string& tag);

    // The entry, loading the table on first use; null when it is missing.
    const RecordMap* findEntry(const std::string& entryName);

    // Reads the file when nothing is loaded yet, or again when reload is true.
    // A failed load is not retried: every lookup then yields 0.0.
    void loadData(bool reload);

private:
    friend class VRKSingleton<TWLInnerSystemConfig>;
    TWLInnerSystemConfig() = default;

    std::unique_ptr<TableMap> m_table;
    bool m_loaded = false;
};

}  // namespace VRKLibrary
