/*
 * A minimal file-utility singleton: resource paths come back unchanged, files are read whole into
 * a new buffer, the writable directory is the current one, and property lists give an empty
 * dictionary. Both path methods return a pointer into m_lastFullPath, so each call overwrites the
 * text the previous call returned.
 */
#include "GEFileUtils.h"

#include <cstdio>
#include <memory>

#include "GEDictionary.h"

namespace engine {

namespace {
GEFileUtils* s_pFileUtils = nullptr;
bool s_bPopupNotify = true;
}  // namespace

// Made on first use and kept until purgeFileUtils deletes it; a call after a purge makes a fresh
// instance.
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

GEFileUtils::GEFileUtils() = default;
GEFileUtils::~GEFileUtils() = default;

const char* GEFileUtils::fullPathFromRelativePath(const char* path) {
    // TODO(files): resource directories, bundle and downloaded copies.
    m_lastFullPath = path != nullptr ? path : "";
    return m_lastFullPath.c_str();
}

// The second argument is not read: the result is fileName itself, or empty text for null.
const char* GEFileUtils::fullPathFromRelativeFile(const char* fileName, const char*) {
    m_lastFullPath = fileName != nullptr ? fileName : "";
    return m_lastFullPath.c_str();
}

unsigned char* GEFileUtils::getFileData(const char* path, const char* mode, unsigned long* size) {
    *size = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, mode), &std::fclose);
    if (!file) {
        std::fprintf(stdout, "Engine: Get data from file(%s) failed!\n", path);
        return nullptr;
    }
    std::fseek(file.get(), 0, SEEK_END);
    long length = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    if (length < 0) {
        return nullptr;
    }
    // A zero-length file still gets a one-byte buffer, so the caller receives memory to delete[]
    // while *size stays 0.
    auto* buffer = new unsigned char[length > 0 ? length : 1];
    *size = std::fread(buffer, 1, static_cast<std::size_t>(length), file.get());
    return buffer;
}

std::string GEFileUtils::getWritablePath() {
    return "./";
}

GEDictionary* GEFileUtils::dictionaryWithContentsOfFile(const char*) {
    return new GEDictionary();
}

void GEFileUtils::purgeCachedEntries() {}

}  // namespace engine
