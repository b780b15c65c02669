#include "game/course/LevelRecordReader.h"

namespace VRKLibrary {

bool LevelRecordReader::readInt16(std::int16_t& value) {
    if (m_size - m_offset < 2) {
        return false;
    }
    const unsigned int bits = m_bytes[m_offset] | (static_cast<unsigned int>(m_bytes[m_offset + 1]) << 8);
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    m_offset += 2;
    return true;
}

bool LevelRecordReader::readByte(std::uint8_t& value) {
    if (m_offset >= m_size) {
        return false;
    }
    value = m_bytes[m_offset++];
    return true;
}

bool LevelRecordReader::cutAt(const char* what, std::string& fault) {
    fault = std::string(what) + " runs past the end of the file";
    return false;
}

bool LevelRecordReader::readCount(std::int16_t& count, const char* what, std::string& fault) {
    if (!readInt16(count)) {
        return cutAt(what, fault);
    }
    if (count < 0) {
        fault = std::string(what) + " is negative (" + std::to_string(count) + ")";
        return false;
    }
    return true;
}

bool LevelRecordReader::readCounted(std::string& bytes, const char* what, std::string& fault) {
    std::int16_t length = 0;
    if (!readCount(length, ("the length of " + std::string(what)).c_str(), fault)) {
        return false;
    }
    if (m_size - m_offset < static_cast<std::size_t>(length)) {
        return cutAt(what, fault);
    }
    bytes.assign(reinterpret_cast<const char*>(m_bytes + m_offset), static_cast<std::size_t>(length));
    m_offset += static_cast<std::size_t>(length);
    return true;
}

bool LevelRecordReader::begin(std::int16_t& id, std::string& fault) {
    m_idRead = readInt16(id);
    if (!m_idRead) {
        fault = "the record is cut off before its id";
    }
    return m_idRead;
}

LevelRecordReader::Outcome LevelRecordReader::read(SPlatformData& record, std::string& fault) {
    if (m_offset >= m_size) {
        return Outcome::End;
    }
    if (!begin(record.id, fault)) {
        return Outcome::Cut;
    }
    if (!readByte(record.allJellies)) {
        cutAt("the jelly choice", fault);
        return Outcome::Cut;
    }
    std::int16_t jellyCount = 0;
    if (!readCounted(record.layout, "the layout", fault) || !readCounted(record.auxBytes, "the aux field", fault) ||
        !readCount(jellyCount, "the jelly-layout count", fault)) {
        return Outcome::Cut;
    }
    if ((m_size - m_offset) / 2 < static_cast<std::size_t>(jellyCount)) {
        cutAt("the jelly-layout list", fault);
        return Outcome::Cut;
    }
    record.jellyIds.resize(static_cast<std::size_t>(jellyCount));
    for (std::int16_t& jellyId : record.jellyIds) {
        readInt16(jellyId);
    }
    if (record.layout.size() != SPlatformData::kColumnCount) {
        fault = "the layout has " + std::to_string(record.layout.size()) + " columns, not " +
                std::to_string(SPlatformData::kColumnCount);
        return Outcome::Dropped;
    }
    if (record.allJellies == 0 && record.jellyIds.empty()) {
        fault = "it draws one of its jelly layouts but lists none";
        return Outcome::Dropped;
    }
    return Outcome::Read;
}

LevelRecordReader::Outcome LevelRecordReader::read(SJellyData& record, std::string& fault) {
    if (m_offset >= m_size) {
        return Outcome::End;
    }
    if (!begin(record.id, fault)) {
        return Outcome::Cut;
    }
    if (!readCounted(record.heights, "the height row", fault) || !readCounted(record.spare, "the spare field", fault) ||
        !readCounted(record.codes, "the code row", fault)) {
        return Outcome::Cut;
    }
    if (record.heights.size() > SJellyData::kMaxSlots) {
        fault = "it has " + std::to_string(record.heights.size()) + " heights, more than " +
                std::to_string(SJellyData::kMaxSlots);
        return Outcome::Dropped;
    }
    if (record.codes.size() < record.heights.size()) {
        fault = "it has " + std::to_string(record.codes.size()) + " codes for " +
                std::to_string(record.heights.size()) + " heights";
        return Outcome::Dropped;
    }
    return Outcome::Read;
}

LevelRecordReader::Outcome LevelRecordReader::read(SGroupData& record, std::string& fault) {
    if (m_offset >= m_size) {
        return Outcome::End;
    }
    if (!begin(record.id, fault)) {
        return Outcome::Cut;
    }
    std::int16_t entryCount = 0;
    if (!readCounted(record.spare, "the spare field", fault) || !readCount(entryCount, "the entry count", fault)) {
        return Outcome::Cut;
    }
    if ((m_size - m_offset) / 4 < static_cast<std::size_t>(entryCount)) {
        cutAt("the entry list", fault);
        return Outcome::Cut;
    }
    record.entries.resize(static_cast<std::size_t>(entryCount));
    for (SGroupData::Entry& entry : record.entries) {
        std::uint8_t percent = 0;
        readInt16(entry.platformId);
        readByte(percent);
        readByte(entry.unused);
        entry.percent = static_cast<std::int8_t>(percent);
    }
    return Outcome::Read;
}

}  // namespace VRKLibrary
