#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace VRKLibrary {

// The game's one table of translated texts, read from "Localizable.strings".
// Lines look like  "key" = "text";  keys lose every space, tab, CR and LF;
// the first line of a key wins; "\n" in a text becomes a line feed and no
// other escape is interpreted. Comments (// to the end of a line, /* ... */
// over any number of lines) are skipped outside quoted texts.
class VRKLocalizedStringTable {
public:
    static VRKLocalizedStringTable* sharedTable();
    // Drops the shared table; the next lookup reads the file again.
    static void purgeSharedTable();

    // The stored text of the key (looked up with its blanks removed), or null.
    // A returned text stays valid as long as the table.
    const char* find(const char* key);
    // Reads "Localizable.strings" through the engine's file lookup when the
    // table holds nothing yet.
    void loadIfEmpty();

    // Adds the entries of one file's text, stopping at a zero byte; entries
    // already present are kept. Malformed lines are skipped.
    void parse(const char* text, std::size_t size);

    std::size_t size() const { return m_entries.size(); }

    static std::string removeBlanks(const std::string& text);

private:
    void parseLine(const std::string& line);

    std::map<std::string, std::string> m_entries;
};

}  // namespace VRKLibrary
