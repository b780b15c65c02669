#pragma once

#include <map>
#include <string>

#include "game/run/VRKMutableData.h"

namespace VRKLibrary {

// Typed values by item id, in id order. Reading an item that was never
// written creates it with the reader's type and a zero value. Ints written
// through setValue stay scrambled in memory; the other accessors keep an
// item's scrambling as it is.
template <typename Id>
class VRKMutableDataContainer {
public:
    virtual ~VRKMutableDataContainer() = default;

    // Puts every item back to its value before a run.
    virtual void resetValues() = 0;

    // The item, created untyped when missing.
    VRKMutableData& valueSlot(Id id) { return m_values[id]; }
    // Null when the item was never touched.
    const VRKMutableData* findValue(Id id) const {
        const auto found = m_values.find(id);
        return found == m_values.end() ? nullptr : &found->second;
    }

    int getInt(Id id) { return valueSlot(id).getInt(); }
    void setInt(Id id, int value) { valueSlot(id).setInt(value); }
    // A scrambled int (see VRKMutableData).
    void setValue(Id id, int value) { valueSlot(id).setScrambledInt(value); }
    float getFloat(Id id) { return valueSlot(id).getFloat(); }
    void setFloat(Id id, float value) { valueSlot(id).setFloat(value); }
    const std::string& getText(Id id) { return valueSlot(id).getText(); }
    void setText(Id id, const std::string& value) { valueSlot(id).setText(value); }
    bool getBool(Id id) { return valueSlot(id).getBool(); }
    void setBool(Id id, bool value) { valueSlot(id).setBool(value); }
    int getBits(Id id) { return valueSlot(id).getBits(); }
    void setBits(Id id, int bits) { valueSlot(id).setBits(bits); }

protected:
    VRKMutableDataContainer() = default;

private:
    std::map<Id, VRKMutableData> m_values;
};

}  // namespace VRKLibrary
