/*
 * Frames the records of the binary level files by walking a table of fields chosen by kind, and
 * the file name decides which kind applies. frameRecord starts at the caller's offset and steps
 * through the table. Before each counted field it reads a little-endian int16 count, checks that
 * each field fits in the bytes left, and notes where the field lies. isFramed calls it from offset
 * 0 until the bytes run out, so a file passes only when its last record ends exactly at the end of
 * the data.
 */
#include "game/foundation/LevelFileFraming.h"

namespace VRKLibrary {

namespace {

using Field = LevelFileFraming::Field;

// Shared as the first field of all three tables; the platform table, with five fields, is the
// widest and matches kMaxFields.
constexpr Field kId = {2, false, "the id", nullptr};

// Fields are read in table order and spans are indexed by position in the table, so whatever reads
// the spans depends on this order.
constexpr Field kPlatformFields[] = {
    kId,
    {1, false, "the jelly choice", nullptr},
    {1, true, "the layout", "the length of the layout"},
    {1, true, "the aux field", "the length of the aux field"},
    {2, true, "the jelly-layout list", "the jelly-layout count"},
};
constexpr Field kJellyFields[] = {
    kId,
    {1, true, "the height row", "the length of the height row"},
    {1, true, "the spare field", "the length of the spare field"},
    {1, true, "the code row", "the length of the code row"},
};
constexpr Field kGroupFields[] = {
    kId,
    {1, true, "the spare field", "the length of the spare field"},
    {4, true, "the entry list", "the entry count"},
};

// Gives a table's length at compile time, so the static_assert and fieldCount use the same number
// as the tables themselves.
template <std::size_t N>
constexpr std::size_t countOf(const Field (&)[N]) {
    return N;
}

static_assert(countOf(kPlatformFields) <= LevelFileFraming::kMaxFields, "room for every pattern field");

// Platform is also the fallback for any value outside the enum, the same choice fieldCount makes,
// so the table and its count always agree.
const Field* fieldsOf(LevelFileFraming::Kind kind) {
    switch (kind) {
        case LevelFileFraming::Kind::Jelly:
            return kJellyFields;
        case LevelFileFraming::Kind::Group:
            return kGroupFields;
        case LevelFileFraming::Kind::Platform:
            break;
    }
    return kPlatformFields;
}

// A cut at index 0 means the record stops before its id, so the fault names the record instead of
// the field. Always returns false.
bool cut(const Field& field, std::size_t index, std::string& fault) {
    fault = index == 0 ? "the record is cut off before its id"
                       : std::string(field.name) + " runs past the end of the file";
    return false;
}

}  // namespace

bool LevelFileFraming::kindOfFile(const std::string& fileName, Kind& kind) {
    // Gondola files share the platform format.
    if (fileName == "PlatformData.txt" || fileName == "GondolaData.txt") {
        kind = Kind::Platform;
    } else if (fileName == "JellyData.txt") {
        kind = Kind::Jelly;
    } else if (fileName == "GroupData.txt") {
        kind = Kind::Group;
    } else {
        return false;
    }
    return true;
}

std::size_t LevelFileFraming::fieldCount(Kind kind) {
    switch (kind) {
        case Kind::Jelly:
            return countOf(kJellyFields);
        case Kind::Group:
            return countOf(kGroupFields);
        case Kind::Platform:
            break;
    }
    return countOf(kPlatformFields);
}

LevelFileFraming::Outcome LevelFileFraming::frameRecord(Kind kind, const unsigned char* bytes, std::size_t size,
                                                        std::size_t& offset, Span* spans, std::size_t& framedFields,
                                                        std::string& fault) {
    // Reset first, so a cut in the id reports 0 and the caller knows the id cannot be read.
    framedFields = 0;
    // The previous record ended exactly at the end of the data, so this is a clean stop; empty
    // data gives End at once.
    if (offset >= size) {
        return Outcome::End;
    }
    const Field* fields = fieldsOf(kind);
    const std::size_t count = fieldCount(kind);
    std::size_t at = offset;
    for (std::size_t index = 0; index < count; ++index) {
        const Field& field = fields[index];
        std::size_t elements = field.size;
        std::size_t length = field.size;
        if (field.counted) {
            if (size - at < 2) {
                fault = std::string(field.countName) + " runs past the end of the file";
                return Outcome::Cut;
            }
            const std::int16_t counted = int16At(bytes + at);
            at += 2;
            // Counts are signed, so the bytes FF FF read as -1 and are refused, because the
            // field's length, and with it the next record's start, would be unknown.
            if (counted < 0) {
                fault = std::string(field.countName) + " is negative (" + std::to_string(counted) + ")";
                return Outcome::Cut;
            }
            elements = static_cast<std::size_t>(counted);
            // Compared as a whole number of elements, so the product cannot wrap.
            if ((size - at) / field.size < elements) {
                cut(field, index, fault);
                return Outcome::Cut;
            }
            length = elements * field.size;
        } else if (size - at < length) {
            cut(field, index, fault);
            return Outcome::Cut;
        }
        // A fixed field's span counts bytes, because elements stays at size; a counted field's
        // span counts elements and starts after its count.
        spans[index].offset = at;
        spans[index].count = elements;
        at += length;
        framedFields = index + 1;
    }
    // Moved only once the whole record is framed, so after a cut the caller's offset still points
    // at the start of that record.
    offset = at;
    return Outcome::Framed;
}

bool LevelFileFraming::isFramed(Kind kind, const unsigned char* bytes, std::size_t size) {
    // Spans and fault are scratch here; only whether each record frames matters.
    Span spans[kMaxFields];
    std::size_t offset = 0;
    std::size_t framed = 0;
    std::string fault;
    for (;;) {
        switch (frameRecord(kind, bytes, size, offset, spans, framed, fault)) {
            case Outcome::Framed:
                break;
            case Outcome::End:
                return true;
            case Outcome::Cut:
                return false;
        }
    }
}

}  // namespace VRKLibrary
