#pragma once

#include <GLES2/gl2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GEDictionary.h"
#include "engine/core/GERect.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/PropertyListReader.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/platform/linux/EAGLView.h"

// What the fuzz targets set up once, before the first input.
namespace fuzzfixtures {

enum class Place { TemporaryFolder, MemoryWhereAvailable };

// One scratch folder a process, made from `name` (ending in XXXXXX) and
// removed with all it holds when the process ends; empty when it cannot be
// made. Targets whose inputs write the disk often ask for memory.
inline std::string scratchFolder(const char* name, Place place = Place::TemporaryFolder) {
    static std::string made;
    const std::filesystem::path parent = place == Place::MemoryWhereAvailable && ::access("/dev/shm", W_OK) == 0
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / name).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    made = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return made;
}

// The folder as the game's bundle and its data home at once, tables read
// from its "default" folder; a missing file shows no popup.
inline void useAsBundle(const std::string& folder) {
    ::mkdir((folder + "/default").c_str(), 0700);
    engine::PlatformDirectories::setResourceRoot(folder);
    engine::PlatformDirectories::setDataHome(folder);
    engine::ResourceDirectoryList::getInstance()->add("default");
    engine::GEFileUtils::setPopupNotify(false);
}

// A headless GL view made current, for inputs that become textures and draw.
inline void makeHeadlessGLCurrent(int width, int height) {
    // Fuzzing runs with no X server; the view must not need one.
    unsetenv("DISPLAY");
    // Made here, the view goes before the view registry it sits in when the process ends.
    static std::unique_ptr<engine::EAGLView> view = engine::EAGLView::viewWithFrame(
        engine::GERect(0, 0, static_cast<float>(width), static_cast<float>(height)), engine::kEAGLColorFormatRGBA8, 0);
    if (view) {
        view->makeCurrent();
    }
}

// The input read as the engine reads a property list file into a
// dictionary; null when it is no list or its root is no dictionary. The
// caller releases it.
inline engine::GEDictionary* propertyListDictionary(const std::uint8_t* data, std::size_t size) {
    engine::PropertyListValue root;
    std::string error;
    if (!engine::PropertyListReader::parse(reinterpret_cast<const char*>(data), size, root, error) ||
        root.type != engine::PropertyListValue::Type::Dictionary) {
        return nullptr;
    }
    auto* dictionary = new engine::GEDictionary();
    for (std::size_t i = 0; i < root.keys.size(); ++i) {
        engine::GEFileUtils::sharedFileUtils()->addValueToDictionary(root.keys[i], root.values[i], dictionary);
    }
    return dictionary;
}

}  // namespace fuzzfixtures
