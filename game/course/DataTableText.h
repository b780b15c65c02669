#pragma once

#include <string>
#include <vector>

#include "game/foundation/VRKJsonManager.h"

// Reading the texts of the JSON data tables. Values are kept as texts and
// converted where they are used, like the C library's atoi and atof: leading
// blanks are skipped, the longest number that starts the text is taken and a
// text that does not start like a number reads as 0. Numbers past the type's
// range saturate instead of overflowing (the C functions leave that undefined).
namespace VRKLibrary {

int dataTextToInt(const std::string& text);
float dataTextToFloat(const std::string& text);

// The field's text, or null when the record lacks it.
const std::string* findField(const RecordMap& record, const std::string& name);

// Reads the required fields of one record: a field the record lacks reads as
// the empty text (0 as a number) and is noted, so that the caller can report
// the whole record in one line with reportMissing.
class RequiredFields {
public:
    explicit RequiredFields(const RecordMap& record) : m_record(record) {}

    const std::string& text(const std::string& name);
    int integer(const std::string& name) { return dataTextToInt(text(name)); }

    // One logged line naming the file, the record and every field it lacks.
    void reportMissing(const char* fileName, const std::string& recordKey) const;

private:
    const RecordMap& m_record;
    std::vector<std::string> m_missing;
};

}  // namespace VRKLibrary
