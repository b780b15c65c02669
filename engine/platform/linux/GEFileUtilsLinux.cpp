/*
 * The Linux file utilities: they resolve resource names, read whole files, write atomically, set
 * files aside under numbered names and turn property lists into engine dictionaries. A name goes
 * first through the optional resolver, then through each entry of the shared ResourceDirectoryList
 * (a downloaded metadata copy, then the bundle copy), then the resource root, and comes back
 * unchanged when nothing exists. Each returned path is the text of a GEString made by
 * GEString::create, not a member buffer. Property lists are read under a size cap, parsed, and
 * converted recursively through addValueToDictionary, addItemToArray and convertedValue.
 */
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/linux/AtomicFileWriter.h"
#include "engine/platform/GEFileResolver.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/PropertyListReader.h"
#include "engine/platform/ResourceDirectoryList.h"

namespace engine {

namespace {

GEFileUtils* s_pFileUtils = nullptr;
bool s_bPopupNotify = true;
// Optional and not owned; while it is null, lookups skip download redirection and metadata copies
// and search only the bundle.
GEFileResolver* s_pResolver = nullptr;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The File deleter closes the stream on every return path; a failed fopen gives an empty File that
// nothing has to close.
File openFile(const char* path, const char* mode) {
    return File(std::fopen(path, mode), &std::fclose);
}

// stat follows symbolic links, so a link to a regular file counts; a folder, device or missing
// path does not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Joins two path pieces with exactly one "/" between them.
std::string joinPath(const std::string& head, const std::string& tail) {
    if (head.empty()) {
        return tail;
    }
    if (tail.empty()) {
        return head;
    }
    // Examples: joinPath("res/", "/a.png") and joinPath("res", "a.png") both give "res/a.png"; an
    // empty side returns the other side as it is.
    if (head.back() == '/') {
        return tail.front() == '/' ? head + tail.substr(1) : head + tail;
    }
    return tail.front() == '/' ? head + tail : head + "/" + tail;
}

// The bundle's copy of fileName in directory (relative to the resource root).
std::string bundlePath(const std::string& fileName, const std::string& directory) {
    if (fileName.empty()) {
        return "";
    }
    // If resourceRoot() were "/opt/game", directory "hd" and fileName "a.png" give
    // "/opt/game/hd/a.png"; an empty directory gives "/opt/game/a.png".
    std::string candidate = joinPath(joinPath(PlatformDirectories::resourceRoot(), directory), fileName);
    return isRegularFile(candidate) ? candidate : "";
}

// The first "<path>.<tag>-N" that names nothing yet; empty when all are taken.
std::string freeAsideName(const std::string& path, const char* tag) {
    constexpr int kMaxAsideCopies = 1000;
    // For path "store.xml" and tag "damaged" the names tried are "store.xml.damaged-1", "-2" and
    // so on up to "-1000"; lstat makes even a dangling link count as taken.
    for (int number = 1; number <= kMaxAsideCopies; ++number) {
        const std::string aside = path + "." + tag + "-" + std::to_string(number);
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) != 0) {
            return aside;
        }
    }
    return "";
}

const char* autoreleasedText(const std::string& text) {
    return GEString::create(text)->getCString();
}

}  // namespace

// Made on first use; the resolver is a separate static, so it survives purgeFileUtils.
GEFileUtils* GEFileUtils::sharedFileUtils() {
    if (s_pFileUtils == nullptr) {
        s_pFileUtils = new GEFileUtils();
    }
    return s_pFileUtils;
}

void GEFileUtils::purgeFileUtils() {
    delete s_pFileUtils;
    s_pFileUtils = nullptr;
}

bool GEFileUtils::isPopupNotify() {
    return s_bPopupNotify;
}

void GEFileUtils::setPopupNotify(bool notify) {
    s_bPopupNotify = notify;
}

void GEFileUtils::setFileResolver(GEFileResolver* resolver) {
    s_pResolver = resolver;
}

GEFileResolver* GEFileUtils::getFileResolver() {
    return s_pResolver;
}

GEFileUtils::GEFileUtils() = default;
GEFileUtils::~GEFileUtils() = default;

const char* GEFileUtils::fullPathFromRelativePath(const char* relativePath) {
    std::string path = relativePath != nullptr ? relativePath : "";
    if (s_pResolver != nullptr) {
        // The resolver may rename the request first; an absolute result is returned without any
        // directory search.
        path = s_pResolver->resolveDownloadPath(path);
    }
    if (!path.empty() && path.front() == '/') {
        return autoreleasedText(path);
    }

    std::string fileName = path;
    std::string directoryPart;
    // "ui/icons/a.png" splits into fileName "a.png" and directoryPart "ui/icons"; "ui//a.png" has
    // its extra slashes stripped to "ui". A name without "/" leaves directoryPart empty.
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        fileName = path.substr(slash + 1);
        directoryPart = path.substr(0, slash);
        while (!directoryPart.empty() && directoryPart.back() == '/') {
            directoryPart.pop_back();
        }
    }

    ResourceDirectoryList* directories = ResourceDirectoryList::getInstance();
    // The list is a shared cursor; without rewinding, a search would start where the previous one
    // stopped and miss directories.
    directories->rewind();
    while (directories->hasNext()) {
        // The entry and directoryPart are joined without a separator: an entry "hd/" with
        // directoryPart "ui" gives "hd/ui".
        const std::string directory = std::string(directories->next()) + directoryPart;
        // The data-file copy sits beside the bundle's: a directory part and the
        // file name are separate path components there too.
        const std::string candidate = directoryPart.empty() ? directory + fileName : directory + "/" + fileName;
        if (s_pResolver != nullptr) {
            std::string downloaded = s_pResolver->resolveMetaDataPath(candidate);
            // A metadata path wins only when the resolver changed it and that file exists; an
            // unchanged candidate falls through to the bundle check for this directory.
            if (downloaded != candidate && s_pResolver->isFileExist(downloaded)) {
                return autoreleasedText(downloaded);
            }
        }
        std::string found = bundlePath(fileName, directory);
        if (!found.empty()) {
            return autoreleasedText(found);
        }
    }

    // After every listed directory fails, directoryPart is tried straight under the resource root;
    // if that fails too, the possibly redirected name is returned as it is.
    std::string found = bundlePath(fileName, directoryPart);
    return autoreleasedText(found.empty() ? path : found);
}

const char* GEFileUtils::fullPathFromRelativeFile(const char* fileName, const char* relativeFile) {
    // If "ui/menu.plist" resolves to "/opt/game/ui/menu.plist", fileName "bg.png" gives
    // "/opt/game/ui/bg.png"; a resolved path without "/" gives fileName alone.
    std::string relative = fullPathFromRelativePath(relativeFile);
    std::size_t slash = relative.rfind('/');
    std::string directory = slash == std::string::npos ? "" : relative.substr(0, slash + 1);
    return autoreleasedText(directory + (fileName != nullptr ? fileName : ""));
}

unsigned char* GEFileUtils::getFileData(const char* path, const char* mode, unsigned long* size) {
    *size = 0;
    // A null path or mode yields an empty File and is reported like a failed open.
    File file = path != nullptr && mode != nullptr ? openFile(path, mode) : File(nullptr, &std::fclose);
    // A folder opens for reading here but has no contents to hand out.
    if (file && !isRegularFile(path)) {
        file.reset();
    }
    if (!file) {
        // The popup goes through GEMessageBox and is governed by the process-wide flag from
        // setPopupNotify.
        if (s_bPopupNotify) {
            std::string message = std::string("Get data from file(") + (path != nullptr ? path : "") + ") failed!";
            GEMessageBox(message.c_str(), "Notification");
        }
        return nullptr;
    }
    long length = -1;
    // length stays -1 when seeking to the end fails, and ftell returns -1 on error; both cases end
    // below, as does a failed rewind.
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        length = std::ftell(file.get());
    }
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        GELog("cannot measure the file %s", path);
        return nullptr;
    }
    // nothrow turns an allocation failure for a huge file into a logged null return rather than an
    // exception; an empty file gets one byte and *size stays 0.
    auto* buffer = new (std::nothrow) unsigned char[length > 0 ? static_cast<std::size_t>(length) : 1];
    if (buffer == nullptr) {
        GELog("no memory for the %ld bytes of %s", length, path);
        return nullptr;
    }
    *size = std::fread(buffer, 1, static_cast<std::size_t>(length), file.get());
    return buffer;
}

bool GEFileUtils::writeFileAtomically(const char* path, const unsigned char* data, std::size_t size) {
    return AtomicFileWriter::write(path, data, size);
}

std::string GEFileUtils::moveAside(const std::string& path, const char* tag) {
    struct stat status {};
    // lstat means a symbolic link is itself moved, not its target; a missing path or a folder
    // returns empty without moving anything.
    if (::lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return "";
    }
    const std::string aside = freeAsideName(path, tag);
    // The aside name is returned only when the rename succeeded; otherwise the result is empty and
    // the file stays where it was.
    return !aside.empty() && std::rename(path.c_str(), aside.c_str()) == 0 ? aside : "";
}

std::string GEFileUtils::copyAside(const std::string& path, const char* tag, const std::string& bytes) {
    // The original path is not touched; the given bytes go to a fresh numbered name through an
    // atomic write.
    const std::string aside = freeAsideName(path, tag);
    const bool written = !aside.empty() && AtomicFileWriter::write(aside.c_str(),
                                                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                                                   bytes.size());
    return written ? aside : "";
}

std::string GEFileUtils::getWritablePath() {
    return PlatformDirectories::writablePath();
}

GEDictionary* GEFileUtils::dictionaryWithContentsOfFile(const char* fileName) {
    // Made before any check, so every failure below still hands the caller a new empty dictionary
    // it owns.
    auto* dictionary = new GEDictionary();
    const std::string path = fullPathFromRelativePath(fileName);

    File file = openFile(path.c_str(), "rb");
    // A folder can open for reading, so the regular-file test rejects it here.
    if (!file || !isRegularFile(path)) {
        GELog("cannot read the property list %s", path.c_str());
        return dictionary;
    }
    std::vector<char> bytes;
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // The cap is tested before each chunk is appended, so the buffer never grows past
        // kMaxPropertyListSize; a larger file yields the empty dictionary.
        if (bytes.size() + got > static_cast<std::size_t>(kMaxPropertyListSize)) {
            GELog("the property list %s is larger than %ld bytes", path.c_str(),
                         kMaxPropertyListSize);
            return dictionary;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }

    PropertyListValue root;
    std::string error;
    if (!PropertyListReader::parse(bytes.data(), bytes.size(), root, error)) {
        GELog("the property list %s cannot be read: %s", path.c_str(), error.c_str());
        return dictionary;
    }
    if (root.type != PropertyListValue::Type::Dictionary) {
        GELog("the property list %s does not hold a dictionary", path.c_str());
        return dictionary;
    }
    // keys and values are parallel: entry i of one pairs with entry i of the other.
    for (std::size_t i = 0; i < root.keys.size(); ++i) {
        addValueToDictionary(root.keys[i], root.values[i], dictionary);
    }
    return dictionary;
}

namespace {

// The engine object for a property-list value, count 1; null for skipped kinds.
GEObject* convertedValue(GEFileUtils* fileUtils, const PropertyListValue& value) {
    using Type = PropertyListValue::Type;
    // Strings, integers, reals and booleans all become a GEString of the value's text; dates and
    // data give null, so their key or item is left out.
    switch (value.type) {
        case Type::Dictionary: {
            auto* dictionary = new GEDictionary();
            for (std::size_t i = 0; i < value.keys.size(); ++i) {
                // Nested dictionaries and arrays recurse through the member adders back into this
                // function, as deep as the file nests them.
                fileUtils->addValueToDictionary(value.keys[i], value.values[i], dictionary);
            }
            return dictionary;
        }
        case Type::Array: {
            auto* array = new GEArray();
            for (const PropertyListValue& item : value.values) {
                fileUtils->addItemToArray(item, array);
            }
            return array;
        }
        case Type::String:
        case Type::Integer:
        case Type::Real:
        case Type::Boolean:
            return new GEString(value.text);
        case Type::Date:
        case Type::Data:
            break;
    }
    return nullptr;
}

}  // namespace

void GEFileUtils::addValueToDictionary(const std::string& key, const PropertyListValue& value,
                                       GEDictionary* dictionary) {
    GEObject* object = convertedValue(this, value);
    if (object != nullptr) {
        dictionary->setObject(object, key);
        // The release gives up this function's own count of 1 from convertedValue once the
        // dictionary has the object.
        object->release();
    }
}

void GEFileUtils::addItemToArray(const PropertyListValue& item, GEArray* array) {
    GEObject* object = convertedValue(this, item);
    if (object != nullptr) {
        // Same balance as in addValueToDictionary: the count of 1 from convertedValue is released
        // once the array has the item.
        array->addObject(object);
        object->release();
    }
}

// Nothing in this file keeps a cache, so there is nothing to drop.
void GEFileUtils::purgeCachedEntries() {}

}  // namespace engine
