/*
 * Holds the process's resource directories as slash-ended prefixes in the order they were added,
 * walked by one cursor that every caller of the instance shares. A walk is rewind followed by next
 * until it returns null; add appends, so an entry added mid-walk is still reached, and clear both
 * empties the list and rewinds.
 */
#include "engine/platform/ResourceDirectoryList.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEString.h"

namespace engine {

ResourceDirectoryList* ResourceDirectoryList::getInstance() {
    // Never destroyed: lookups may run while other singletons shut down.
    static ResourceDirectoryList* s_pInstance = new ResourceDirectoryList();
    return s_pInstance;
}

ResourceDirectoryList::ResourceDirectoryList() : m_directories(new GEArray()), m_cursor(0) {}

ResourceDirectoryList::~ResourceDirectoryList() {
    m_directories->release();
}

void ResourceDirectoryList::add(const std::string& directory) {
    std::string prefix = directory;
    if (!prefix.empty() && prefix.back() != '/') {
        prefix += '/';
    }
    auto* entry = new GEString(prefix);
    m_directories->addObject(entry);
    entry->release();
}

void ResourceDirectoryList::rewind() {
    m_cursor = 0;
}

bool ResourceDirectoryList::hasNext() const {
    return m_cursor >= 0 && static_cast<unsigned int>(m_cursor) < m_directories->count();
}

// Past the end this returns null and leaves the cursor there until rewind or clear.
const char* ResourceDirectoryList::next() {
    if (!hasNext()) {
        return nullptr;
    }
    auto* entry = static_cast<GEString*>(m_directories->objectAtIndex(static_cast<unsigned int>(m_cursor)));
    ++m_cursor;
    return entry->getCString();
}

void ResourceDirectoryList::clear() {
    m_directories->removeAllObjects();
    m_cursor = 0;
}

}  // namespace engine
