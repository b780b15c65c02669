/*
 * Turns the bytes of a level-design file into the three record structs. Each read overload first
 * calls frame, which asks LevelFileFraming to check the record at m_offset and fill m_spans with
 * one offset and count per field; only after that are fields copied, through textOf and int16Of,
 * which index the spans by the field enums below. The reader keeps m_offset, m_spans and m_idRead
 * from call to call, so records are read one after another in file order, and reading stops after
 * a Cut or End.
 */
#include "game/course/LevelRecordReader.h"

namespace VRKLibrary {

namespace {

// Field indices of the three formats, as framed.
enum PlatformField { kPlatformId, kPlatformAllJellies, kPlatformLayout, kPlatformAux, kPlatformJellyIds };
enum JellyField { kJellyId, kJellyHeights, kJellySpare, kJellyCodes };
enum GroupField { kGroupId, kGroupSpare, kGroupEntries };

}  // namespace

// The offset is saved before framing because frameRecord is handed m_offset, and on a cut the id
// has to be read from where the record began.
bool LevelRecordReader::frame(LevelFileFraming::Kind kind, std::int16_t& id, Outcome& outcome, std::string& fault) {
    std::size_t framed = 0;
    const std::size_t start = m_offset;
    switch (LevelFileFraming::frameRecord(kind, m_bytes, m_size, m_offset, m_spans, framed, fault)) {
        case LevelFileFraming::Outcome::End:
            outcome = Outcome::End;
            return false;
        case LevelFileFraming::Outcome::Cut:
            // framed counts the fields that were whole before the cut; with at least one, field 0,
            // the id, can be read, so the caller can say which record broke.
            m_idRead = framed >= 1;
            if (m_idRead) {
                id = LevelFileFraming::int16At(m_bytes + start);
            }
            outcome = Outcome::Cut;
            return false;
        case LevelFileFraming::Outcome::Framed:
            break;
    }
    // For a framed record, field 0 is the id, read through the spans just filled.
    m_idRead = true;
    id = int16Of(0, 0);
    return true;
}

std::string LevelRecordReader::textOf(std::size_t field) const {
    return std::string(reinterpret_cast<const char*>(m_bytes + m_spans[field].offset), m_spans[field].count);
}

std::int16_t LevelRecordReader::int16Of(std::size_t field, std::size_t element) const {
    return LevelFileFraming::int16At(m_bytes + m_spans[field].offset + 2 * element);
}

LevelRecordReader::Outcome LevelRecordReader::read(SPlatformData& record, std::string& fault) {
    Outcome outcome = Outcome::Read;
    if (!frame(LevelFileFraming::Kind::Platform, record.id, outcome, fault)) {
        return outcome;
    }
    // allJellies is the single byte at the start of its field.
    record.allJellies = m_bytes[m_spans[kPlatformAllJellies].offset];
    record.layout = textOf(kPlatformLayout);
    record.auxBytes = textOf(kPlatformAux);
    // The span count of this field is a number of int16 elements; int16Of steps two bytes per
    // element, so element 3 starts six bytes into the span.
    record.jellyIds.resize(m_spans[kPlatformJellyIds].count);
    for (std::size_t i = 0; i < record.jellyIds.size(); ++i) {
        record.jellyIds[i] = int16Of(kPlatformJellyIds, i);
    }
    // The checks run after copying, so a Dropped record still carries its fields for the fault
    // report; a layout of 11 characters, for example, is dropped.
    if (record.layout.size() != SPlatformData::kColumnCount) {
        fault = "the layout has " + std::to_string(record.layout.size()) + " columns, not " +
                std::to_string(SPlatformData::kColumnCount);
        return Outcome::Dropped;
    }
    // With allJellies 0, one layout is drawn from jellyIds, so the list must not be empty.
    if (record.allJellies == 0 && record.jellyIds.empty()) {
        fault = "it draws one of its jelly layouts but lists none";
        return Outcome::Dropped;
    }
    return Outcome::Read;
}

LevelRecordReader::Outcome LevelRecordReader::read(SJellyData& record, std::string& fault) {
    Outcome outcome = Outcome::Read;
    if (!frame(LevelFileFraming::Kind::Jelly, record.id, outcome, fault)) {
        return outcome;
    }
    record.heights = textOf(kJellyHeights);
    record.spare = textOf(kJellySpare);
    record.codes = textOf(kJellyCodes);
    // More heights than kMaxSlots would not fit the 25-character buffers the jelly manager copies
    // them into.
    if (record.heights.size() > SJellyData::kMaxSlots) {
        fault = "it has " + std::to_string(record.heights.size()) + " heights, more than " +
                std::to_string(SJellyData::kMaxSlots);
        return Outcome::Dropped;
    }
    // Every height needs a kind code; extra codes are allowed.
    if (record.codes.size() < record.heights.size()) {
        fault = "it has " + std::to_string(record.codes.size()) + " codes for " +
                std::to_string(record.heights.size()) + " heights";
        return Outcome::Dropped;
    }
    return Outcome::Read;
}

LevelRecordReader::Outcome LevelRecordReader::read(SGroupData& record, std::string& fault) {
    Outcome outcome = Outcome::Read;
    if (!frame(LevelFileFraming::Kind::Group, record.id, outcome, fault)) {
        return outcome;
    }
    record.spare = textOf(kGroupSpare);
    record.entries.resize(m_spans[kGroupEntries].count);
    for (std::size_t i = 0; i < record.entries.size(); ++i) {
        // Each group entry takes 4 bytes: an int16 platform id, a signed percent byte and one
        // unused byte, so entry i starts 4 * i bytes into the span.
        const unsigned char* entry = m_bytes + m_spans[kGroupEntries].offset + 4 * i;
        record.entries[i].platformId = LevelFileFraming::int16At(entry);
        record.entries[i].percent = static_cast<std::int8_t>(entry[2]);
        record.entries[i].unused = entry[3];
    }
    return Outcome::Read;
}

}  // namespace VRKLibrary
