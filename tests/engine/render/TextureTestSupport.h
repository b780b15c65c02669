#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GEAnimationCache.h"
#include "GEPoolManager.h"
#include "GESpriteFrameCache.h"
#include "GETextureCache.h"
#include "RenderTestFixture.h"

namespace texturetest {

using Bytes = std::vector<unsigned char>;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "texture-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr) {
            m_path = name.data();
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Runs a shell command; true when it exited with 0. Its output goes to *output.
inline bool runCommand(const std::string& command, std::string* output = nullptr) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), &pclose);
    if (!pipe) {
        return false;
    }
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        text.append(buffer, count);
    }
    const int status = pclose(pipe.release());
    if (output != nullptr) {
        *output = text;
    }
    return status == 0;
}

inline bool hasImageMagick() {
    std::string version;
    return runCommand("convert -version", &version) && version.find("ImageMagick") != std::string::npos;
}

inline bool hasPython() {
    return runCommand("python3 -c 'import plistlib'");
}

// Writes a property list with Python's plistlib from a Python expression.
inline bool writePlist(const std::string& path, const std::string& pythonValue) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string script = "import plistlib\nwith open(" + quoted(path) + ", 'wb') as f:\n    plistlib.dump(" +
                               pythonValue + ", f)\n";
    std::string output;
    const bool ok = runCommand("python3 -c " + quoted(script), &output);
    if (!ok) {
        ADD_FAILURE() << "plistlib failed: " << output;
    }
    return ok;
}

// Writes an image with ImageMagick: "convert <arguments> <path>".
inline bool convertImage(const std::string& arguments, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string output;
    const bool ok = runCommand("convert " + arguments + " " + quoted(path), &output);
    if (!ok) {
        ADD_FAILURE() << "convert failed: " << output;
    }
    return ok;
}

// The render fixture with a scratch folder and every texture-related cache
// emptied afterwards.
class TextureTest : public enginetest::RenderTest {
protected:
    void TearDown() override {
        engine::GEAnimationCache::purgeSharedAnimationCache();
        engine::GESpriteFrameCache::purgeSharedSpriteFrameCache();
        engine::GETextureCache::purgeSharedTextureCache();
        engine::GEPoolManager::sharedPoolManager()->clearAllPools();
        enginetest::RenderTest::TearDown();
    }

    // A cleared frame with GL in its default state and nothing cached about it.
    void freshFrame() {
        resetGL();
        engine::glStateCacheInvalidate();
    }

    TempFolder folder;
};

}  // namespace texturetest
