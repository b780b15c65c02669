/*
 * Keeps an ordered list of directory prefixes, each stored with a trailing slash, in one
 * process-wide instance, and walks it with a single shared cursor: rewind, then call next until it
 * returns null. A directory added during a walk is appended past the cursor, so the same walk
 * still reaches it; clear empties the list and rewinds.
 */
#include "engine/platform/linux/ResourceDirectoryList.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEString.h"

namespace engine {

ResourceDirectoryList* ResourceDirectoryList::getInstance() {
    // Never destroyed: lookups may run while other singletons shut down.
    static ResourceDirectoryList* s_pInstance = new ResourceDirectoryList();
    return s_pInstance;
}

ResourceDirectoryList::ResourceDirectoryList() : m_pDirectories(new GEArray()), m_nCursor(0) {}

ResourceDirectoryList::~ResourceDirectoryList() {
    m_pDirectories->release();
}

void ResourceDirectoryList::add(const std::string& directory) {
    std::string prefix = directory;
    // Examples: "data" becomes "data/", "data/" stays as it is, and an empty string is stored
    // empty.
    if (!prefix.empty() && prefix.back() != '/') {
        prefix += '/';
    }
    auto* entry = new GEString(prefix);
    m_pDirectories->addObject(entry);
    entry->release();
}

void ResourceDirectoryList::rewind() {
    m_nCursor = 0;
}

bool ResourceDirectoryList::hasNext() const {
    return m_nCursor >= 0 && static_cast<unsigned int>(m_nCursor) < m_pDirectories->count();
}

const char* ResourceDirectoryList::next() {
    if (!hasNext()) {
        return nullptr;
    }
    auto* entry = static_cast<GEString*>(m_pDirectories->objectAtIndex(static_cast<unsigned int>(m_nCursor)));
    ++m_nCursor;
    return entry->getCString();
}

unsigned int ResourceDirectoryList::count() const {
    return m_pDirectories->count();
}

void ResourceDirectoryList::clear() {
    m_pDirectories->removeAllObjects();
    m_nCursor = 0;
}

}  // namespace engine
