#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "game/course/LevelRecordReader.h"

namespace VRKLibrary {

// A table of one binary level-design file: its records by their int16 id.
// Records that break the rules the game relies on are dropped at load with
// one logged line each, and a lookup of an id the table lacks logs once and
// answers the table's fallback (the safe plain-floor pattern for patterns,
// null otherwise), so that bad data never ends a run.
template <typename Key, typename Record>
class DataList {
public:
    DataList() = default;
    virtual ~DataList() = default;
    DataList(const DataList&) = delete;
    DataList& operator=(const DataList&) = delete;

    // The record with that id, else the fallback (null when there is none).
    const Record* at(Key id) const {
        if (const Record* record = find(id)) {
            return record;
        }
        if (m_reported.insert(id).second) {
            engine::GELog("%s: no record %d; %s", fileLabel(), static_cast<int>(id),
                          m_fallback ? "the safe record is used instead" : "it is skipped");
        }
        return m_fallback.get();
    }
    // Null when the table lacks the id; nothing is logged.
    const Record* find(Key id) const {
        const auto found = m_records.find(id);
        return found == m_records.end() ? nullptr : found->second.get();
    }

    // Reads the file through the resource lookup (downloaded copies first). A
    // missing or empty file leaves the table empty.
    void loadFromFile(const std::string& fileName) {
        m_fileName = fileName;
        engine::GEFileUtils* files = engine::GEFileUtils::sharedFileUtils();
        const std::string path = files->fullPathFromRelativePath(fileName.c_str());
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> bytes(files->getFileData(path.c_str(), "rb", &size));
        if (bytes) {
            loadFromBytes(bytes.get(), static_cast<std::size_t>(size), fileName);
        }
    }

    // Adds the records of a file's bytes; a later record of an id replaces the earlier one.
    void loadFromBytes(const unsigned char* bytes, std::size_t size, const std::string& fileName) {
        m_fileName = fileName;
        LevelRecordReader reader(bytes, size);
        for (;;) {
            auto record = std::make_unique<Record>();
            std::string fault;
            const std::size_t start = reader.offset();
            switch (reader.read(*record, fault)) {
                case LevelRecordReader::Outcome::End:
                    return;
                case LevelRecordReader::Outcome::Read: {
                    const Key id = record->id;
                    m_records[id] = std::move(record);
                    break;
                }
                case LevelRecordReader::Outcome::Dropped:
                    engine::GELog("%s: record %d dropped: %s", fileLabel(), static_cast<int>(record->id),
                                  fault.c_str());
                    break;
                case LevelRecordReader::Outcome::Cut:
                    if (reader.idRead()) {
                        engine::GELog("%s: record %d at byte %zu dropped: %s; the rest of the file is skipped",
                                      fileLabel(), static_cast<int>(record->id), start, fault.c_str());
                    } else {
                        engine::GELog("%s: a record at byte %zu dropped: %s; the rest of the file is skipped",
                                      fileLabel(), start, fault.c_str());
                    }
                    return;
            }
        }
    }

    // Answered by at() for an id the table lacks.
    void setFallback(std::unique_ptr<Record> fallback) { m_fallback = std::move(fallback); }

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    // In ascending id.
    const std::map<Key, std::unique_ptr<Record>>& records() const { return m_records; }

protected:
    const char* fileLabel() const { return m_fileName.empty() ? "level data" : m_fileName.c_str(); }

    std::map<Key, std::unique_ptr<Record>> m_records;
    std::string m_fileName;
    std::unique_ptr<Record> m_fallback;
    // Ids already reported missing: a run asks for them again and again.
    mutable std::set<Key> m_reported;
};

}  // namespace VRKLibrary
