#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/EngineState.h"
#include "tests/support/ShippedResources.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/VRKFileUtils.h"

namespace coursetest {

// Seeds rand() so that its next draw modulo total is wanted; returns the seed.
inline unsigned int seedDrawing(int total, int wanted) {
    for (unsigned int seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % total == wanted) {
            std::srand(seed);
            return seed;
        }
    }
}

// The shipped content as the desktop game reads it, with downloads and
// saves in `dataHome`.
inline void useShippedContent(const std::string& dataHome) {
    testsupport::useRetinaResources();
    engine::PlatformDirectories::setDataHome(dataHome);
    engine::GEFileUtils::setFileResolver(VRKLibrary::VRKFileUtils::getInstance());
}

// A bundle in a temporary folder searched the way the game searches its
// resource directories, and the game's download lookup installed. Data
// tables and level files are "shipped" into it.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformDirectories::setResourceRoot(bundle.path());
        engine::PlatformDirectories::setDataHome(data.path());
        engine::ResourceDirectoryList::getInstance()->clear();
        engine::ResourceDirectoryList::getInstance()->add("default");
        engine::GEFileUtils::setPopupNotify(false);
        engine::GEFileUtils::setFileResolver(VRKLibrary::VRKFileUtils::getInstance());
    }
    void TearDown() override { testsupport::forgetFilesAndStores(); }

    std::string ship(const std::string& name, const std::string& contents) const {
        return bundle.write("default/" + name, contents);
    }

    testsupport::TemporaryFolder bundle;
    testsupport::TemporaryFolder data;
};

// Everything the engine logged while a piece of code ran, one entry per line.
template <typename Action>
std::vector<std::string> loggedLines(Action&& action) {
    testing::internal::CaptureStdout();
    action();
    const std::string output = testing::internal::GetCapturedStdout();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The bytes of the binary level-design files, written field by field:
// little-endian int16, records back to back.
class LevelBytes {
public:
    LevelBytes& int16(int value) {
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        m_bytes.push_back(static_cast<char>(bits & 0xFF));
        m_bytes.push_back(static_cast<char>(bits >> 8));
        return *this;
    }
    LevelBytes& byte(int value) {
        m_bytes.push_back(static_cast<char>(value & 0xFF));
        return *this;
    }
    LevelBytes& counted(const std::string& text) {
        int16(static_cast<int>(text.size()));
        m_bytes += text;
        return *this;
    }
    LevelBytes& raw(const std::string& text) {
        m_bytes += text;
        return *this;
    }

    LevelBytes& pattern(int id, int allJellies, const std::string& layout, std::initializer_list<int> jellies,
                        const std::string& aux = "") {
        int16(id).byte(allJellies).counted(layout).counted(aux).int16(static_cast<int>(jellies.size()));
        for (int jelly : jellies) {
            int16(jelly);
        }
        return *this;
    }
    LevelBytes& jelly(int id, const std::string& heights, const std::string& codes, const std::string& spare = "") {
        return int16(id).counted(heights).counted(spare).counted(codes);
    }
    struct Entry {
        int platformId;
        int percent;
    };
    LevelBytes& group(int id, std::initializer_list<Entry> entries, const std::string& spare = "") {
        int16(id).counted(spare).int16(static_cast<int>(entries.size()));
        for (const Entry& entry : entries) {
            int16(entry.platformId).byte(entry.percent).byte(0);
        }
        return *this;
    }

    const std::string& str() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_bytes.data()); }

private:
    std::string m_bytes;
};

}  // namespace coursetest
