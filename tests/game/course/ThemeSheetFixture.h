#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"

namespace coursetest {

// Writes a sprite sheet with Python's standard library: one texture strip
// with a frame of width x height pixels per named suffix (frame i at x =
// width x i), each of one opaque colour whose red is 40 x (i + 1). The
// frames are named "<key>_<suffix>.png", the key being the sheet's name
// without a trailing "_bg".
constexpr const char* kSheetWriter = R"(
import os, plistlib, struct, sys, zlib
folder, name, width, height, suffixes = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:]
os.makedirs(folder, exist_ok=True)
total = width * max(1, len(suffixes))
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
row = b''.join(bytes([min(255, 40 * (i + 1)), 128, 64, 255]) * width for i in range(max(1, len(suffixes))))
rows = b''.join(b'\x00' + row for _ in range(height))
with open('%s/%s.png' % (folder, name), 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', total, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
key = name[:-3] if name.endswith('_bg') else name
frames = {}
for i, suffix in enumerate(suffixes):
    frames['%s_%s.png' % (key, suffix)] = {
        'frame': '{{%d,0},{%d,%d}}' % (width * i, width, height), 'offset': '{0,0}', 'rotated': False,
        'sourceColorRect': '{{0,0},{%d,%d}}' % (width, height), 'sourceSize': '{%d,%d}' % (width, height)}
with open('%s/%s.plist' % (folder, name), 'wb') as f:
    plistlib.dump({'frames': frames, 'metadata': {'format': 2, 'textureFileName': name + '.png',
                                                   'size': '{%d,%d}' % (total, height)}}, f)
)";

inline const std::vector<std::string>& courseSuffixes() {
    static const std::vector<std::string> suffixes = {"hk1", "hk2", "hk3", "jp1", "jp3", "jp2", "jp4",
                                                      "pp1", "pp2", "pp3", "sd1", "sd2", "tb1", "bl1"};
    return suffixes;
}

inline const std::vector<std::string>& backgroundSuffixes() {
    static const std::vector<std::string> suffixes = {"bg1", "bg2", "bg3"};
    return suffixes;
}

// A bundle with the headless view current, for theme sheets that tests ship.
class ThemeBundleTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        ASSERT_NE(courseView(), nullptr);
        ASSERT_TRUE(courseView()->makeCurrent());
    }
    void TearDown() override {
        engine::GEPoolManager::sharedPoolManager()->clearAllPools();
        testsupport::forgetDrawingCaches();
        BundleTest::TearDown();
    }

    void shipSheet(const std::string& name, const std::vector<std::string>& suffixes, int width = 4, int height = 4) {
        std::string command = "python3 -c " + testsupport::quoted(kSheetWriter) + " " +
                              testsupport::quoted(bundle.path() + "/default") + " " + testsupport::quoted(name) + " " +
                              std::to_string(width) + " " + std::to_string(height);
        for (const std::string& suffix : suffixes) {
            command += " " + suffix;
        }
        std::string output;
        ASSERT_TRUE(testsupport::runCommand(command, &output)) << output;
    }
    void shipThemeSheets(const std::string& key) {
        shipSheet(key, courseSuffixes());
        shipSheet(key + "_bg", backgroundSuffixes());
    }
};

}  // namespace coursetest
