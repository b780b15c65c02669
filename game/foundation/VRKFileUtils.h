#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/GEFileResolver.h"

namespace VRKLibrary {

// The game's file service beside the engine's: existence checks, folders,
// whole-file reads and writes, and the three folders under the documents
// folder. Copies of resources and data files that the game downloaded win
// over the ones shipped with the game; the engine's file lookup asks through
// this object once it is installed at start-up:
//   engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
class VRKFileUtils : public engine::GEFileResolver {
public:
    static constexpr const char* kMetaDataFolder = "/MetaData/";
    static constexpr const char* kDownloadFolder = "/DnModule/";
    static constexpr const char* kUrlImageFolder = "/UrlImageSave/";
    // The longest relative path that a server may name, and its longest piece.
    static constexpr std::size_t kMaxRelativePathLength = 512;
    static constexpr std::size_t kMaxPathComponentLength = 255;

    static VRKFileUtils* getInstance();

    // <documents>/DnModule/<name> when that file exists, else the name unchanged.
    std::string resolveDownloadPath(const std::string& name) override;
    // <documents>/MetaData/<name> when that file exists, else the name unchanged.
    std::string resolveMetaDataPath(const std::string& name) override;
    // Anything is at the path: a folder, a link that leads nowhere, a file
    // that cannot be opened. Whether it can be read is isRegularFile's question.
    bool isFileExist(const std::string& path) override;
    // The path names a file that opens for reading, not a folder: what a caller
    // about to load it asks, since a folder must never be taken for a downloaded copy.
    bool isRegularFile(const std::string& path);

    // One folder level (mode 0777 before the umask). True when the folder
    // exists already; false, logged, when it cannot be made (a plain file of
    // that name counts as a failure).
    bool createDirectory(const std::string& path);
    // Every level of the path in turn; false at the first level that cannot
    // be made (the levels made before it stay).
    bool createDirectories(const std::string& path);

    // Replaces the file with the text (without its NUL) so that the old file
    // or the whole new one is on disk, never a part: a cut file would shadow
    // the shipped copy on later starts. False, logged, when it failed.
    bool writeFile(const std::string& path, const char* text);
    // The same for bytes, written exactly as they are (NUL bytes included).
    bool writeFileBytes(const std::string& path, const void* bytes, std::size_t size);
    // The whole file and its size; null and size 0 when it cannot be read.
    std::unique_ptr<unsigned char[]> readFile(const std::string& path, unsigned long* size);

    // <documents>/MetaData/, not created here.
    std::string getMetaDataDirectory();
    // <documents>/DnModule/, not created here.
    std::string getDownloadDirectory();
    // <documents>/UrlImageSave/, created on first use.
    std::string getUrlImageDirectory();

    // A path that a server hands us, to be joined under one of our folders:
    // relative, of plain pieces ("a/b.png"), no "..", ".", empty piece,
    // backslash or control character, within the length limits. False with
    // the reason in *why.
    static bool isPlainRelativePath(const std::string& path, std::string* why = nullptr);
    // The folder that holds `path`, with links resolved, is `directory` or
    // lies under it. Both folders must exist.
    static bool isInsideDirectory(const std::string& path, const std::string& directory);

    VRKFileUtils(const VRKFileUtils&) = delete;
    VRKFileUtils& operator=(const VRKFileUtils&) = delete;

private:
    VRKFileUtils() = default;
    ~VRKFileUtils() override = default;

    std::string resolveIn(const std::string& folder, const std::string& name);
};

}  // namespace VRKLibrary
