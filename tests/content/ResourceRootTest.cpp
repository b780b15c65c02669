/*
 * Checks the built resource root the way the game will read it. discover sorts every regular file
 * under kRoot into kinds: property lists by the keys the engine's reader finds in them, everything
 * else by extension. SetUp runs it after pointing the platform at the root, so each test sees the
 * same sorted lists. Each test then walks one kind through the engine's own loaders. Sheets are
 * loaded per scale directory, either with their pictures or over a one-pixel texture made once per
 * test and released in TearDown. The frame cache is purged or emptied between directories and
 * sheets, so a frame name from one copy never answers for another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/extensions/GLSceneFixture.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/extensions/SimpleAudioEngine.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/platform/SoundEngine.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEBMFontConfiguration.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/screens/VRKLocalizedStringTable.h"
#include "game/screens/registerGameNodeLoaders.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The root comes from the GE_RESOURCE_ROOT build macro; every path in a failure message is printed
// relative to it through inRoot.
const fs::path kRoot = GE_RESOURCE_ROOT;
// The two scale directories; the tests hold kHD to twice the pixels of kSD, except where a sheet
// is listed as scaled by the game.
constexpr const char* kHD = "iphone_HD";
constexpr const char* kSD = "iphone_SD";

// Every file of the built root by kind; property lists are told apart by
// their keys, read with the engine's own reader.
struct RootFiles {
    std::vector<fs::path> sheets;
    std::vector<fs::path> animations;
    std::vector<fs::path> particles;
    std::vector<fs::path> otherPlists;
    std::vector<fs::path> fonts;
    std::vector<fs::path> images;
    std::vector<fs::path> sounds;
    std::vector<fs::path> scenes;
    std::vector<fs::path> tables;
    std::vector<fs::path> levelFiles;
    std::vector<fs::path> textTables;
    std::vector<fs::path> unknown;
};

// Reads each property list in full to classify it, so this costs one parse per plist on every
// SetUp.
RootFiles discover() {
    RootFiles files;
    std::vector<fs::path> all;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        if (entry.is_regular_file()) {
            all.push_back(entry.path());
        }
    }
    // Directory iteration order is unspecified; sorting keeps the kinds' lists, and so the order
    // of failures, the same from run to run.
    std::sort(all.begin(), all.end());
    for (const fs::path& path : all) {
        const std::string extension = path.extension().string();
        if (extension == ".plist") {
            GEDictionary* plist = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(path.c_str());
            // The keys are tried in this order, so a plist holding both "frames" and
            // "animationlist" counts as a sheet.
            if (plist->objectForKey("frames") != nullptr) {
                files.sheets.push_back(path);
            } else if (plist->objectForKey("animationlist") != nullptr) {
                files.animations.push_back(path);
            } else if (plist->objectForKey("maxParticles") != nullptr) {
                files.particles.push_back(path);
            } else {
                files.otherPlists.push_back(path);
            }
            // Each dictionary read from a plist in this file is released once by its reader, as
            // here.
            plist->release();
        } else if (extension == ".fnt") {
            files.fonts.push_back(path);
        } else if (extension == ".png") {
            files.images.push_back(path);
        } else if (extension == ".ogg") {
            files.sounds.push_back(path);
        } else if (extension == ".gebi") {
            files.scenes.push_back(path);
        } else if (extension == ".vkj") {
            files.tables.push_back(path);
        } else if (extension == ".strings") {
            // A .txt outside a directory named "default" is not a level file and falls through to
            // unknown.
            files.textTables.push_back(path);
        } else if (extension == ".txt" && path.parent_path().filename() == "default") {
            // The binary level-design files keep the names the game looks for.
            files.levelFiles.push_back(path);
        } else {
            files.unknown.push_back(path);
        }
    }
    return files;
}

// For example, kRoot/iphone_SD/button.png gives "iphone_SD/button.png".
std::string inRoot(const fs::path& path) {
    return fs::relative(path, kRoot).string();
}

// The names under a sheet's "frames", from the engine's reader.
std::vector<std::string> frameNames(const fs::path& sheet) {
    // Returns an empty list when the plist has no "frames" dictionary. The names are sorted
    // because the dictionary's key order is not, and tests compare two sheets' lists with ==.
    std::vector<std::string> names;
    GEDictionary* plist = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(sheet.c_str());
    if (auto* frames = dynamic_cast<GEDictionary*>(plist->objectForKey("frames"))) {
        GEArray* keys = frames->allKeys();
        for (unsigned int i = 0; keys != nullptr && i < keys->count(); ++i) {
            names.push_back(static_cast<GEString*>(keys->objectAtIndex(i))->getCString());
        }
    }
    plist->release();
    std::sort(names.begin(), names.end());
    return names;
}

// Draws through GLSceneTest's scene. SetUp fills files, and the texture made by
// addFramesOverStandIn is owned here until TearDown.
class ResourceRootTest : public enginetest::GLSceneTest {
protected:
    // The base fixture comes up first; the resource root is then set so relative names loaded by
    // the engine resolve under kRoot before discover reads anything.
    void SetUp() override {
        GLSceneTest::SetUp();
        PlatformDirectories::setResourceRoot(kRoot.string());
        files = discover();
    }

    // The one-pixel texture is released before the base fixture tears the scene down, and stored
    // files are forgotten last.
    void TearDown() override {
        if (standIn != nullptr) {
            standIn->release();
            standIn = nullptr;
        }
        GLSceneTest::TearDown();
        testsupport::forgetFilesAndStores();
    }

    // The directory order the game uses on a screen of that resolution.
    static void searchDirectoriesFor(const char* first, const char* second) {
        ResourceDirectoryList* list = ResourceDirectoryList::getInstance();
        // Clearing first means only these three directories are searched, so the first one named
        // wins for a name found in several.
        list->clear();
        for (const char* directory : {first, second, "default"}) {
            list->add(directory);
        }
    }

    // Matches the sheet's immediate parent directory only, so a sheet in "default" belongs to
    // neither scale.
    std::vector<fs::path> sheetsIn(const char* directory) const {
        std::vector<fs::path> found;
        for (const fs::path& sheet : files.sheets) {
            if (sheet.parent_path().filename() == directory) {
                found.push_back(sheet);
            }
        }
        return found;
    }

    // Adds a sheet's frames to the cache over a one-pixel stand-in for its
    // picture: names and sizes come from the property list alone, and every
    // picture is decoded by the tests that look at it.
    void addFramesOverStandIn(const fs::path& sheet) {
        // Made at most once per test and shared by every sheet added over it.
        if (standIn == nullptr) {
            const unsigned char pixel[4] = {255, 255, 255, 255};
            standIn = new GETexture2D();
            standIn->initWithData(pixel, kGETexture2DPixelFormat_RGBA8888, 1, 1, GESize(1.0f, 1.0f));
        }
        GEDictionary* plist = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(sheet.c_str());
        // The frames' rects and sizes come from the property list while their texture is the
        // single pixel, so only names and sizes can be checked this way, never pixel bounds.
        GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithDictionary(plist, standIn);
        plist->release();
    }

    // Loads every sheet of a directory into the frame cache, with its picture
    // or over the stand-in; a frame name in two sheets of one directory is a
    // fault (the cache keeps only the first).
    void loadSheets(const char* directory, bool withPictures) {
        // Maps each frame name to the first sheet that listed it. emplace leaves the map alone on
        // a duplicate and points where at the earlier owner, so the message names both sheets.
        std::map<std::string, fs::path> owners;
        for (const fs::path& sheet : sheetsIn(directory)) {
            if (withPictures) {
                GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet.c_str());
            } else {
                addFramesOverStandIn(sheet);
            }
            for (const std::string& name : frameNames(sheet)) {
                auto [where, added] = owners.emplace(name, sheet);
                EXPECT_TRUE(added) << "frame " << name << " is in " << inRoot(where->second) << " and "
                                   << inRoot(sheet);
            }
        }
    }

    RootFiles files;
    GETexture2D* standIn = nullptr;
};

// Each kind must occur at least once, and every unknown file and every unclassified plist is a
// failure of its own.
TEST_F(ResourceRootTest, TheRootHoldsEveryKindAndNothingUnknown) {
    const std::vector<std::pair<const char*, const std::vector<fs::path>*>> kinds = {
        {"sheet", &files.sheets},   {"animation file", &files.animations}, {"particle file", &files.particles},
        {"bitmap font", &files.fonts}, {"sound", &files.sounds},           {"scene file", &files.scenes},
        {"data table", &files.tables}, {"picture", &files.images}, {"level-design file", &files.levelFiles},
        {"text table", &files.textTables},
    };
    for (const auto& [kind, found] : kinds) {
        EXPECT_FALSE(found->empty()) << "the built root " << kRoot << " has no " << kind;
    }
    for (const fs::path& path : files.unknown) {
        ADD_FAILURE() << inRoot(path) << " is of no kind the game reads";
    }
    for (const fs::path& path : files.otherPlists) {
        ADD_FAILURE() << inRoot(path) << " is neither a sheet, an animation file nor a particle file";
    }
    // What the demo screen reads.
    for (const char* demoFile : {"default/DemoScreen.gebi", "iphone_SD/button.png", "iphone_HD/button.png",
                                 "default/SoundData/click.ogg"}) {
        EXPECT_TRUE(fs::is_regular_file(kRoot / demoFile)) << demoFile;
    }
}

TEST_F(ResourceRootTest, EveryPictureLoadsAsATexture) {
    // Each picture goes through the texture cache, the path the game uses, and must decode to at
    // least one pixel across.
    for (const fs::path& image : files.images) {
        GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(image.c_str());
        ASSERT_NE(texture, nullptr) << inRoot(image);
        EXPECT_GT(texture->getPixelsWide(), 0u) << inRoot(image);
    }
}

TEST_F(ResourceRootTest, EverySheetLoadsEachOfItsFramesInsideItsTexture) {
    for (const char* directory : {kHD, kSD}) {
        SCOPED_TRACE(directory);
        // With pictures, each frame's rect can be checked against its real texture's pixel size.
        loadSheets(directory, true);
        for (const fs::path& sheet : sheetsIn(directory)) {
            const std::vector<std::string> names = frameNames(sheet);
            EXPECT_FALSE(names.empty()) << inRoot(sheet);
            for (const std::string& name : names) {
                GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
                ASSERT_NE(frame, nullptr) << name << " of " << inRoot(sheet);
                GETexture2D* texture = frame->getTexture();
                ASSERT_NE(texture, nullptr) << name << " of " << inRoot(sheet);
                const GERect& rect = frame->getRectInPixels();
                // A rotated frame keeps its rect with width and height swapped. A rotated rect 40
                // wide and 100 high at x 10 is checked as covering 100 pixels across, so the
                // texture must be at least 110 pixels wide.
                const float width = frame->isRotated() ? rect.size.height : rect.size.width;
                const float height = frame->isRotated() ? rect.size.width : rect.size.height;
                EXPECT_GT(width, 0.0f) << name;
                EXPECT_LE(rect.origin.x + width, static_cast<float>(texture->getPixelsWide())) << name;
                EXPECT_LE(rect.origin.y + height, static_cast<float>(texture->getPixelsHigh())) << name;
                const GESize& untrimmed = frame->getOriginalSizeInPixels();
                // The trimmed rect must fit inside the frame's untrimmed original size.
                EXPECT_LE(rect.size.width, untrimmed.width) << name;
                EXPECT_LE(rect.size.height, untrimmed.height) << name;
            }
        }
        // Purging between directories keeps the kSD frames from being found among kHD ones of the
        // same name.
        GESpriteFrameCache::purgeSharedSpriteFrameCache();
    }
}

TEST_F(ResourceRootTest, EveryDrawnFileHasATwinAtTheOtherScale) {
    auto namesIn = [](const char* directory) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(kRoot / directory)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    const std::set<std::string> hd = namesIn(kHD);
    // The listings must match name for name, plists and fonts included, before any sizes are
    // compared.
    ASSERT_EQ(hd, namesIn(kSD)) << "the 2x and 1x directories hold different files";
    for (const std::string& name : hd) {
        const fs::path stem = fs::path(name).stem();
        // A picture is packed when a plist or font shares its stem: button.png is packed if
        // button.plist or button.fnt exists. Packed pictures are skipped here; their sizes are
        // checked frame by frame elsewhere.
        const bool packed = hd.count(stem.string() + ".plist") != 0 || hd.count(stem.string() + ".fnt") != 0;
        if (fs::path(name).extension() != ".png" || packed) {
            continue;
        }
        // A single picture is the same drawing at twice the pixels.
        GETexture2D* big = GETextureCache::sharedTextureCache()->addImage((kRoot / kHD / name).c_str());
        GETexture2D* small = GETextureCache::sharedTextureCache()->addImage((kRoot / kSD / name).c_str());
        ASSERT_NE(big, nullptr) << name;
        ASSERT_NE(small, nullptr) << name;
        // An exact factor: a 128 by 64 kHD picture needs a 64 by 32 kSD twin.
        EXPECT_EQ(big->getContentSizeInPixels().width, 2.0f * small->getContentSizeInPixels().width) << name;
        EXPECT_EQ(big->getContentSizeInPixels().height, 2.0f * small->getContentSizeInPixels().height) << name;
    }
}

// The sheets the game scales by the content scale itself: the themes' backgrounds
// ("<key>_bg", as the theme table names them) and the lobby's backdrop.
std::set<std::string> sheetsScaledByTheGame() {
    // Each theme record with a ResourceKeyString adds "<key>_bg.plist"; records without it add
    // nothing. main_bg.plist is added whatever the table holds.
    VRKLibrary::TableMap themes;
    VRKLibrary::VRKJsonManager::getInstance()->loadDataFile((kRoot / "default" / "StageThemeData.vkj").string(),
                                                            themes);
    std::set<std::string> sheets;
    for (const auto& [id, theme] : themes) {
        const auto key = theme.find("ResourceKeyString");
        if (key != theme.end()) {
            sheets.insert(key->second + "_bg.plist");
        }
    }
    sheets.insert("main_bg.plist");
    return sheets;
}

// The resource keys of the equipment table's records whose ids lie in
// [first, last]: characters 1-99, pets 100-199.
std::vector<std::string> equipmentKeys(int first, int last) {
    VRKLibrary::TableMap equipment;
    VRKLibrary::VRKJsonManager::getInstance()->loadDataFile((kRoot / "default" / "EquipmentData.vkj").string(),
                                                            equipment);
    std::vector<std::string> keys;
    for (const auto& [id, record] : equipment) {
        const int seq = std::atoi(id.c_str());
        const auto key = record.find("ResourceKeyString");
        if (seq >= first && seq <= last && key != record.end() && !key->second.empty()) {
            keys.push_back(key->second);
        }
    }
    return keys;
}

// The characters drawn so far: those of the table whose sheet is in the root.
std::vector<std::string> drawnCharacters() {
    // A key counts only when its sheet exists in kHD; the other checks find any missing kSD copy.
    std::vector<std::string> drawn;
    for (const std::string& key : equipmentKeys(1, 99)) {
        if (fs::is_regular_file(kRoot / kHD / (key + ".plist"))) {
            drawn.push_back(key);
        }
    }
    return drawn;
}

// A character's double-size sheet ("<key>x2"): a 2x screen shows it at half
// its size, and a 1x screen shows it for the giant, so both copies have the
// same pixels, those of the 2x copy of the character's own sheet.
std::set<std::string> doubleSheets() {
    // Built from drawnCharacters alone, so a character without a sheet adds no double sheet.
    std::set<std::string> sheets;
    for (const std::string& key : drawnCharacters()) {
        sheets.insert(key + "x2.plist");
    }
    return sheets;
}

TEST_F(ResourceRootTest, EverySheetHasAHalfSizeTwinWithTheSameFrames) {
    // The same number of sheets in both directories, before any is compared by name.
    ASSERT_EQ(sheetsIn(kHD).size(), sheetsIn(kSD).size());
    std::set<std::string> scaledByTheGame = sheetsScaledByTheGame();
    EXPECT_FALSE(scaledByTheGame.empty());
    // Only the themes' backgrounds and main_bg must exist in kHD; the double sheets are added
    // after this check, so their existence is not asserted here.
    for (const std::string& sheet : scaledByTheGame) {
        EXPECT_TRUE(fs::is_regular_file(kRoot / kHD / sheet)) << sheet;
    }
    const std::set<std::string> doubles = doubleSheets();
    scaledByTheGame.insert(doubles.begin(), doubles.end());
    for (const fs::path& hd : sheetsIn(kHD)) {
        // Those have the same pixels in both copies.
        const float factor = scaledByTheGame.count(hd.filename().string()) != 0 ? 1.0f : 2.0f;
        const fs::path sd = kRoot / kSD / hd.filename();
        ASSERT_TRUE(fs::is_regular_file(sd)) << inRoot(hd) << " has no standard-resolution copy";
        const std::vector<std::string> names = frameNames(hd);
        ASSERT_EQ(names, frameNames(sd)) << inRoot(hd);

        std::map<std::string, GESize> hdSizes;
        GESpriteFrameCache* cache = GESpriteFrameCache::sharedSpriteFrameCache();
        // The kHD copy's sizes are recorded and its frames removed before the kSD copy goes in.
        // The frames share names, and the cache keeps the first it was given, so without the
        // removal the kSD sizes would read as the kHD ones.
        addFramesOverStandIn(hd);
        for (const std::string& name : names) {
            hdSizes[name] = cache->spriteFrameByName(name.c_str())->getOriginalSizeInPixels();
        }
        cache->removeSpriteFramesFromFile(hd.c_str());
        addFramesOverStandIn(sd);
        for (const std::string& name : names) {
            const GESize& sdSize = cache->spriteFrameByName(name.c_str())->getOriginalSizeInPixels();
            EXPECT_EQ(hdSizes[name].width, factor * sdSize.width) << name;
            EXPECT_EQ(hdSizes[name].height, factor * sdSize.height) << name;
        }
        cache->removeSpriteFramesFromFile(sd.c_str());
    }
}

// The animation files hold an entry for every code of the name tables, and
// the double-size copy lines up with the normal one frame by frame.
TEST_F(ResourceRootTest, EveryDrawnCharacterAndPetHasItsAnimationsAtBothSizes) {
    // A missing file counts as one failure and returns 0, so the count checks that follow fail as
    // well. The file's "name" must also match, and a file without an animation list counts 0.
    auto animationCount = [](const std::string& file, const std::string& name) -> unsigned int {
        const fs::path path = kRoot / "default" / file;
        if (!fs::is_regular_file(path)) {
            ADD_FAILURE() << file << " is missing";
            return 0;
        }
        GEDictionary* plist = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(path.c_str());
        EXPECT_EQ(plist->valueForKey("name")->getString(), name) << file;
        auto* list = dynamic_cast<GEArray*>(plist->objectForKey("animationlist"));
        const unsigned int count = list != nullptr ? list->count() : 0;
        plist->release();
        return count;
    };
    const std::vector<std::string> characters = drawnCharacters();
    // Every seq without a name of its own plays the first character.
    EXPECT_NE(std::find(characters.begin(), characters.end(), "ch01"), characters.end());
    for (const std::string& key : characters) {
        SCOPED_TRACE(key);
        // For ch01 this reads ch01_1_aniinfo.plist and ch01_2_aniinfo.plist, and
        // ch01x2_1_aniinfo.plist and ch01x2_2_aniinfo.plist, from "default".
        for (const std::string& name : {key, key + "x2"}) {
            // "<name>_1<i>" for i up to 15, "<name>_2<i>" for i up to 9.
            EXPECT_GE(animationCount(name + "_1_aniinfo.plist", name + "_1"), 16u);
            EXPECT_GE(animationCount(name + "_2_aniinfo.plist", name + "_2"), 10u);
        }
        const fs::path normal = kRoot / kHD / (key + ".plist");
        const fs::path twice = kRoot / kHD / (key + "x2.plist");
        ASSERT_TRUE(fs::is_regular_file(twice));
        std::vector<std::string> expected;
        for (const std::string& name : frameNames(normal)) {
            // rfind with position 0 tests for a prefix. A frame ch01_a is expected in the double
            // sheet as ch01x2_a, the key swapped and the rest kept.
            ASSERT_EQ(name.rfind(key + "_", 0), 0u) << name << " does not start with the character's key";
            expected.push_back(key + "x2" + name.substr(key.size()));
        }
        ASSERT_EQ(frameNames(twice), expected);
        GESpriteFrameCache* cache = GESpriteFrameCache::sharedSpriteFrameCache();
        addFramesOverStandIn(normal);
        addFramesOverStandIn(twice);
        // Both sheets are added over the one-pixel texture, so only the recorded original sizes
        // are compared, and each named pair must be equal.
        for (const std::string& name : frameNames(normal)) {
            const GESize& small = cache->spriteFrameByName(name.c_str())->getOriginalSizeInPixels();
            const std::string big = key + "x2" + name.substr(key.size());
            const GESize& large = cache->spriteFrameByName(big.c_str())->getOriginalSizeInPixels();
            EXPECT_EQ(small.width, large.width) << big;
            EXPECT_EQ(small.height, large.height) << big;
        }
        // Purged per character, so the next character's frames are looked up in an empty cache.
        GESpriteFrameCache::purgeSharedSpriteFrameCache();
    }
    std::vector<std::string> pets;
    // Pets are the equipment ids 100 to 199 that have a kHD sheet, and each needs at least 11
    // animations.
    for (const std::string& key : equipmentKeys(100, 199)) {
        if (fs::is_regular_file(kRoot / kHD / (key + ".plist"))) {
            pets.push_back(key);
            // "<key><i>" for i up to 10.
            EXPECT_GE(animationCount(key + "_aniinfo.plist", key), 11u) << key;
        }
    }
    EXPECT_NE(std::find(pets.begin(), pets.end(), "pet01"), pets.end());
}

TEST_F(ResourceRootTest, EveryAnimationFileNamesFramesOfTheSheets) {
    for (const char* directory : {kHD, kSD}) {
        SCOPED_TRACE(directory);
        // Without pictures, each directory's frames come in under their own names, duplicates
        // reported, ready for the animations' names to be looked up.
        loadSheets(directory, false);
        for (const fs::path& path : files.animations) {
            EXPECT_TRUE(path.filename().string().find("_aniinfo.plist") != std::string::npos) << inRoot(path);
            GEDictionary* file = GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(path.c_str());
            const std::string name = file->valueForKey("name")->getString();
            EXPECT_FALSE(name.empty()) << inRoot(path);
            auto* frameList = dynamic_cast<GEArray*>(file->objectForKey("framelist"));
            auto* animations = dynamic_cast<GEArray*>(file->objectForKey("animationlist"));
            ASSERT_NE(frameList, nullptr) << inRoot(path);
            ASSERT_NE(animations, nullptr) << inRoot(path);
            ASSERT_GT(animations->count(), 0u) << inRoot(path);
            for (unsigned int i = 0; i < animations->count(); ++i) {
                auto* entry = dynamic_cast<GEDictionary*>(animations->objectAtIndex(i));
                ASSERT_NE(entry, nullptr) << inRoot(path) << " animation " << i;
                // The value under "FPS" is passed as the animation's delay and must be positive.
                const float delay = entry->valueForKey("FPS")->floatValue();
                EXPECT_GT(delay, 0.0f) << name << i;
                auto* indices = dynamic_cast<GEArray*>(entry->objectForKey("FrameList"));
                ASSERT_NE(indices, nullptr) << name << i;
                GEArray* frames = GEArray::create();
                for (unsigned int k = 0; k < indices->count(); ++k) {
                    // Indices are stored as strings into the file's own frame list: ["0", "2"]
                    // over a list of three names picks the first and third, and an index of 3
                    // fails.
                    const int index = static_cast<GEString*>(indices->objectAtIndex(k))->intValue();
                    ASSERT_TRUE(index >= 0 && static_cast<unsigned int>(index) < frameList->count())
                        << name << i << " frame " << k;
                    const char* frameName = static_cast<GEString*>(frameList->objectAtIndex(index))->getCString();
                    GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
                    ASSERT_NE(frame, nullptr) << name << i << " names " << frameName << ", which no sheet holds";
                    frames->addObject(frame);
                }
                GEAnimation* animation = GEAnimation::createWithSpriteFrames(frames, delay);
                ASSERT_NE(animation, nullptr) << name << i;
                // One frame per index, repeats included.
                EXPECT_EQ(animation->getFrames()->count(), indices->count()) << name << i;
            }
            file->release();
        }
        GESpriteFrameCache::purgeSharedSpriteFrameCache();
    }
}

TEST_F(ResourceRootTest, EveryFontLoadsAndDrawsItsCharacters) {
    for (const fs::path& path : files.fonts) {
        SCOPED_TRACE(inRoot(path));
        GEBMFontConfiguration* font = loadBMFontConfiguration(path.c_str());
        ASSERT_NE(font, nullptr);
        ASSERT_GT(font->getGlyphCount(), 0u);
        EXPECT_GT(font->getCommonHeight(), 0u);
        GETexture2D* page = GETextureCache::sharedTextureCache()->addImage(font->getAtlasName());
        ASSERT_NE(page, nullptr) << font->getAtlasName();
        std::string text;
        // Codes from 33 to 0xFFFF are tried, skipping space and the control codes; every glyph
        // present must lie inside the atlas page and advance the pen.
        for (unsigned int code = 33; code < 0x10000; ++code) {
            const GEBMFontDef* glyph = font->getFontDef(code);
            if (glyph == nullptr) {
                continue;
            }
            EXPECT_LE(glyph->rect.origin.x + glyph->rect.size.width, static_cast<float>(page->getPixelsWide()))
                << "glyph " << code;
            EXPECT_LE(glyph->rect.origin.y + glyph->rect.size.height, static_cast<float>(page->getPixelsHigh()))
                << "glyph " << code;
            EXPECT_GT(glyph->xAdvance, 0) << "glyph " << code;
            // The first two visible ASCII glyphs make up the text drawn below.
            if (text.size() < 2 && code < 0x80) {
                text += static_cast<char>(code);
            }
        }
        ASSERT_FALSE(text.empty()) << "no visible ASCII glyph to draw";

        // The label shows something where its text is.
        GELabelBMFont* label = GELabelBMFont::create(text.c_str(), path.c_str());
        ASSERT_NE(label, nullptr);
        label->setPosition(GEPoint(enginetest::kHeadlessWidth / 2.0f, enginetest::kHeadlessHeight / 2.0f));
        scene->addChild(label);
        drawFrame();
        int inked = 0;
        // Every second pixel in each direction is sampled, a quarter of the screen; a pixel counts
        // as inked when any colour channel is not zero.
        for (int y = 0; y < enginetest::kHeadlessHeight; y += 2) {
            for (int x = 0; x < enginetest::kHeadlessWidth; x += 2) {
                const enginetest::RGBA pixel = pixelAt(x, y);
                inked += (pixel.r | pixel.g | pixel.b) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 0) << "the label drew nothing";
        // Removed with cleanup so the next font draws on an empty scene.
        scene->removeChild(label, true);
    }
}

TEST_F(ResourceRootTest, EveryParticleFileMakesASystemWithItsTexture) {
    for (const fs::path& path : files.particles) {
        GEParticleSystemQuad* system = GEParticleSystemQuad::create(path.c_str());
        ASSERT_NE(system, nullptr) << inRoot(path);
        // The texture named by the particle file must load along with the system.
        EXPECT_NE(system->getTexture(), nullptr) << inRoot(path) << " has no texture";
        EXPECT_GT(system->getTotalParticles(), 0u) << inRoot(path);
    }
}

TEST_F(ResourceRootTest, EverySoundDecodes) {
    // Skipped rather than failed when the sound engine has no device at all.
    if (!SoundEngine::sharedEngine()->isReady()) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    audio::SimpleAudioEngine* audio = audio::SimpleAudioEngine::sharedEngine();
    for (const fs::path& path : files.sounds) {
        // Sounds must lie in a directory named SoundData.
        EXPECT_EQ(path.parent_path().filename(), "SoundData") << inRoot(path);
        // A zero id means the effect could not be played; each effect is stopped and unloaded so
        // the next starts from an empty sound cache.
        const unsigned int id = audio->playEffect(path.c_str());
        EXPECT_NE(id, 0u) << inRoot(path) << " could not be played";
        audio->stopEffect(id);
        audio->unloadEffect(path.c_str());
    }
}

TEST_F(ResourceRootTest, EverySceneFileLoadsWithEveryNameItUses) {
    extension::GENodeLoaderLibrary* library = extension::GENodeLoaderLibrary::getDefaultLibrary();
    // The game's node loaders are registered so its own node classes in the scene files resolve.
    VRKLibrary::registerGameNodeLoaders(library);
    // Files that cannot be read are logged.
    GEFileUtils::setPopupNotify(true);
    for (const char* directory : {kSD, kHD}) {
        // kSD is searched as kSD, kHD, default and kHD as kHD, kSD, default, so every scene is
        // loaded as each screen resolution would read it.
        searchDirectoriesFor(directory == kSD ? kSD : kHD, directory == kSD ? kHD : kSD);
        for (const fs::path& path : files.scenes) {
            SCOPED_TRACE(inRoot(path));
            // Standard output is captured around the load because the reader and the caches report
            // what they cannot find there.
            testing::internal::CaptureStdout();
            auto* reader = new extension::GEBReader(library, nullptr, nullptr, nullptr);
            GENode* root = reader->loadFile(path.c_str());
            // A scene counts as loaded only when its root has at least one child.
            const bool loaded = root != nullptr && root->getChildren() != nullptr && root->getChildren()->count() > 0;
            reader->release();
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_TRUE(loaded);
            // The reader and the caches name what they cannot find.
            for (const char* fault : {"no corresponding node loader", "Incompatible", "failed", "cannot",
                                      "could not", "not found", "missing"}) {
                EXPECT_EQ(log.find(fault), std::string::npos) << log;
            }
            // Autoreleased objects made by this load are freed before the next file is read.
            GEPoolManager::sharedPoolManager()->clearAllPools();
        }
    }
}

TEST_F(ResourceRootTest, EveryTextTableGivesTheGameEachOfItsEntries) {
    for (const fs::path& path : files.textTables) {
        SCOPED_TRACE(inRoot(path));
        const std::string text = testsupport::readFileText(path.string());
        // The table is parsed by the game's own parser, and the file's lines are then counted
        // independently to check it.
        VRKLibrary::VRKLocalizedStringTable table;
        table.parse(text.data(), text.size());
        // Every line that opens with a quote is an entry the game must find.
        std::size_t entries = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            if (line.empty() || line[0] != '"') {
                continue;
            }
            ++entries;
            // The key runs from the opening quote to the next quote; with no closing quote, find
            // gives npos and the key runs to the end of the line.
            const std::string key = line.substr(1, line.find('"', 1) - 1);
            EXPECT_NE(table.find(key.c_str()), nullptr) << key;
        }
        EXPECT_GT(entries, 0u);
        // Equal counts mean the parser neither lost nor added an entry; a repeated key would show
        // up here as a shortfall.
        EXPECT_EQ(table.size(), entries);
    }
    // The game reads the one table by this name.
    EXPECT_TRUE(fs::is_regular_file(kRoot / "default" / "Localizable.strings"));
}

TEST_F(ResourceRootTest, EveryDataTableIsPlainJson) {
    for (const fs::path& path : files.tables) {
        const std::string text = testsupport::readFileText(path.string());
        // Any other first byte makes the game take the file for an enciphered one.
        ASSERT_FALSE(text.empty()) << inRoot(path);
        // The file must be non-empty and its first byte must be an opening brace.
        EXPECT_EQ(text.front(), '{') << inRoot(path);
    }
}

}  // namespace
