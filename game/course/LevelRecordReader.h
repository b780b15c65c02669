#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/course/SGroupData.h"
#include "game/course/SJellyData.h"
#include "game/course/SPlatformData.h"
#include "game/foundation/LevelFileFraming.h"

namespace VRKLibrary {

// Reads the records of the binary level-design files: records back to back,
// no header, little-endian int16 ids and counts. Every record is framed first
// (every count and every length checked against the bytes that are left), and
// only a whole record is copied.
class LevelRecordReader {
public:
    enum class Outcome {
        // A sound record.
        Read,
        // A complete record that the game cannot use; reading goes on after it.
        Dropped,
        // A negative count or a record that runs past the end of the file:
        // where the next record starts is unknown, so reading stops.
        Cut,
        // Nothing left to read.
        End,
    };

    LevelRecordReader(const unsigned char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    // Reads the record at the current offset into `record` (its id is set
    // as soon as it could be read); `fault` says why it was dropped or cut.
    Outcome read(SPlatformData& record, std::string& fault);
    Outcome read(SJellyData& record, std::string& fault);
    Outcome read(SGroupData& record, std::string& fault);

    std::size_t offset() const { return m_offset; }
    // Whether the last record's id could be read (a cut may come before it).
    bool idRead() const { return m_idRead; }

private:
    // Frames the record of the kind at the offset; false when there is none
    // (outcome End) or it is cut (outcome Cut).
    bool frame(LevelFileFraming::Kind kind, std::int16_t& id, Outcome& outcome, std::string& fault);
    std::string textOf(std::size_t field) const;
    std::int16_t int16Of(std::size_t field, std::size_t element) const;

    const unsigned char* m_bytes;
    std::size_t m_size;
    std::size_t m_offset = 0;
    bool m_idRead = false;
    LevelFileFraming::Span m_spans[LevelFileFraming::kMaxFields];
};

}  // namespace VRKLibrary
