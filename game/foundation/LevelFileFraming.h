#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VRKLibrary {

// How the binary level-design files are framed: records back to back with no
// header, each a fixed list of fields; a field is a fixed number of bytes, or
// a little-endian int16 count followed by that many elements of a fixed size.
// Both the course's reader and the check of downloaded copies frame records
// here, so that they agree on which bytes form a whole file.
class LevelFileFraming {
public:
    // The record formats: patterns (also the gondola table), jelly layouts, groups.
    enum class Kind { Platform, Jelly, Group };

    struct Field {
        // Bytes of a fixed field, or of one element of a counted one.
        std::size_t size;
        bool counted;
        // For faults: "the layout", and for a counted field its count.
        const char* name;
        const char* countName;
    };

    // Where a field of a framed record lies: its first byte after any count,
    // and its number of elements (bytes for a fixed field).
    struct Span {
        std::size_t offset = 0;
        std::size_t count = 0;
    };

    enum class Outcome {
        // Every field lies inside the file.
        Framed,
        // A negative count or a field that runs past the end of the file: where
        // the next record would start is unknown.
        Cut,
        // Nothing left to read.
        End,
    };

    // The most fields of any format; the first is always the 2-byte id.
    static constexpr std::size_t kMaxFields = 5;

    // The format of the file of that name ("PlatformData.txt", "GondolaData.txt",
    // "JellyData.txt", "GroupData.txt"); false for any other name.
    static bool kindOfFile(const std::string& fileName, Kind& kind);
    static std::size_t fieldCount(Kind kind);

    // Frames the record at offset: fills spans[0 .. fieldCount) and moves offset
    // past the record. On a cut, framedFields tells how many fields were whole
    // (the id can be read when it is 1 or more) and fault says what broke.
    static Outcome frameRecord(Kind kind, const unsigned char* bytes, std::size_t size, std::size_t& offset,
                               Span* spans, std::size_t& framedFields, std::string& fault);
    // Every record lies whole inside the file, with no count below 0.
    static bool isFramed(Kind kind, const unsigned char* bytes, std::size_t size);

    static std::int16_t int16At(const unsigned char* bytes) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
    }
};

}  // namespace VRKLibrary
