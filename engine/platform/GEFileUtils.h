#pragma once

#include <cstddef>
#include <string>

namespace engine {

class GEArray;
class GEDictionary;
class GEFileResolver;
struct PropertyListValue;

// Turns resource names into full paths (downloaded copies win over the bundle),
// reads whole files and property lists, and names the writable directory.
class GEFileUtils {
public:
    // Property lists larger than this are refused rather than read.
    static constexpr long kMaxPropertyListSize = 64L * 1024 * 1024;

    static GEFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    static bool isPopupNotify();
    static void setPopupNotify(bool notify);

    // The game's lookup of downloaded copies, not owned; it outlives every
    // lookup. Without one, names are used unchanged.
    static void setFileResolver(GEFileResolver* resolver);
    static GEFileResolver* getFileResolver();

    // The full path of a resource; the name (after the download lookup)
    // unchanged when nothing is found. The text stays valid until the current
    // autorelease pool is drained.
    const char* fullPathFromRelativePath(const char* path);
    // The directory of relativeFile's full path (up to its last "/") followed
    // by fileName; valid until the current autorelease pool is drained.
    const char* fullPathFromRelativeFile(const char* fileName, const char* relativeFile);

    // The whole file in a new buffer the caller frees with delete[]; null and
    // size 0 when it cannot be opened or is not a regular file.
    unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);

    // Replaces the whole file so that readers see the old one or the complete
    // new one, never a part (see AtomicFileWriter). False, logged, on failure.
    bool writeFileAtomically(const char* path, const unsigned char* data, std::size_t size);

    // A stored file that cannot be read, moved out of the way to the first free
    // "<path>.<tag>-N", so a fresh file may take its place and nothing in it is
    // lost. The name it now has; empty when nothing is there, it is a folder,
    // or it cannot be moved.
    std::string moveAside(const std::string& path, const char* tag);
    // The bytes of a damaged file written to the first free "<path>.<tag>-N"
    // before the file is repaired in place; the name written, or empty.
    std::string copyAside(const std::string& path, const char* tag, const std::string& bytes);
    // Where the user-defaults file lives; ends in "/".
    std::string getWritablePath();

    // A new dictionary (count 1, owned by the caller) read from a property list;
    // empty, with a logged error, when the file is missing or malformed.
    GEDictionary* dictionaryWithContentsOfFile(const char* fileName);

    // The conversion steps of property-list reading: dictionaries and arrays
    // recursively, strings and numbers as GEString, dates and data skipped.
    void addValueToDictionary(const std::string& key, const PropertyListValue& value, GEDictionary* dictionary);
    void addItemToArray(const PropertyListValue& item, GEArray* array);

    void purgeCachedEntries();

    GEFileUtils(const GEFileUtils&) = delete;
    GEFileUtils& operator=(const GEFileUtils&) = delete;

private:
    GEFileUtils();
    ~GEFileUtils();
};

}  // namespace engine
