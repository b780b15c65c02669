#pragma once

#include <string>

namespace engine {

class GEArray;

// The resource directories searched in order by every path lookup (one per
// device and screen class). Filled by the game at start-up; the cursor is
// shared, so lookups must not nest.
class ResourceDirectoryList {
public:
    // Created on first use and kept for the life of the process.
    static ResourceDirectoryList* getInstance();

    // Appends a directory prefix; a non-empty text gets a final "/" when it has none.
    void add(const std::string& directory);
    void rewind();
    bool hasNext() const;
    // The prefix at the cursor, then the cursor moves on; null past the end.
    const char* next();

    // Forgets every directory (tests, or a game that configures itself again).
    void clear();

    ResourceDirectoryList(const ResourceDirectoryList&) = delete;
    ResourceDirectoryList& operator=(const ResourceDirectoryList&) = delete;

private:
    ResourceDirectoryList();
    ~ResourceDirectoryList();

    GEArray* m_directories;
    int m_cursor;
};

}  // namespace engine
