#pragma once

#include <string>

namespace engine {

class GEArray;
class GEDictionary;
class GEObject;

// Turns resource names into full paths (downloaded copies win over the bundle),
// reads whole files and property lists, and names the writable directory.
class GEFileUtils {
public:
    static GEFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    static bool isPopupNotify();
    static void setPopupNotify(bool notify);

    // The full path of a resource; the name unchanged when nothing is found.
    const char* fullPathFromRelativePath(const char* path);
    // The directory of relativeFile's full path followed by fileName.
    const char* fullPathFromRelativeFile(const char* fileName, const char* relativeFile);

    // The whole file in a new buffer the caller frees with delete[]; null and
    // size 0 when it cannot be opened.
    unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);

    // Where the user-defaults file lives; ends in "/".
    std::string getWritablePath();

    // A new dictionary (count 1, owned by the caller) read from a property list;
    // empty when the file is missing or malformed.
    GEDictionary* dictionaryWithContentsOfFile(const char* fileName);

    void purgeCachedEntries();

    GEFileUtils(const GEFileUtils&) = delete;
    GEFileUtils& operator=(const GEFileUtils&) = delete;

private:
    GEFileUtils();
    ~GEFileUtils();

    std::string m_lastFullPath;
};

}  // namespace engine
