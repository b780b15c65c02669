/*
 * Tests the game's file resolver as installed into GEFileUtils. A relative name is sought first
 * among downloaded copies, then for each resource directory in turn among metadata copies and then
 * in the bundle, then at the bundle root. The fixture points the bundle and the data home at
 * temporary folders, registers "hd" and "sd/" in that order, and installs VRKFileUtils. A name
 * found nowhere comes back unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/VRKFileUtils.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UnprivilegedFileAccess.h"

using engine::GEFileUtils;
using engine::PlatformDirectories;
using engine::ResourceDirectoryList;
using testsupport::TemporaryFolder;
using VRKLibrary::VRKFileUtils;

namespace {

// A bundle and a data home in temporary folders, with the game's lookup installed.
class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformDirectories::setResourceRoot(bundle.path());
        PlatformDirectories::setDataHome(data.path());
        ResourceDirectoryList::getInstance()->clear();
        ResourceDirectoryList::getInstance()->add("hd");
        // One entry is given with a trailing slash and one without, so the lookup must join both
        // the same way.
        ResourceDirectoryList::getInstance()->add("sd/");
        GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
    }
    void TearDown() override {
        testsupport::forgetFilesAndStores();
    }

    std::string lookup(const std::string& name) {
        // The lookup goes through GEFileUtils, so the test covers the installed resolver and not
        // VRKFileUtils alone.
        return GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(name.c_str());
    }
    std::string documents(const std::string& relative) const { return data / ("Documents/" + relative); }

    TemporaryFolder bundle;
    TemporaryFolder data;
};

// Each winner is removed in turn, so the next place has to win. For each resource directory the
// metadata copy beats the bundle, and the downloaded copy beats every other place.
TEST_F(FileLookupTest, EachPlaceWinsOverTheOnesAfterIt) {
    // Every place that may hold "coin.png", in the order the lookup prefers them.
    const std::vector<std::string> places = {
        data.write("Documents/DnModule/coin.png", "1"), data.write("Documents/MetaData/hd/coin.png", "2"),
        bundle.write("hd/coin.png", "3"),               data.write("Documents/MetaData/sd/coin.png", "4"),
        bundle.write("sd/coin.png", "5"),               bundle.write("coin.png", "6"),
    };
    for (const std::string& place : places) {
        EXPECT_EQ(lookup("coin.png"), place);
        std::filesystem::remove(place);
    }
    EXPECT_EQ(lookup("coin.png"), "coin.png");
}

// Each step adds a copy in a better place, so the result moves from the bundle to the metadata
// copy to the downloaded copy.
TEST_F(FileLookupTest, PathsWithAFolderAreJoinedWithSeparators) {
    // A copy under the run-together name must not be taken for the real one.
    data.write("Documents/MetaData/hd/SoundDatajump.ogg", "wrong");
    const std::string inBundle = bundle.write("sd/SoundData/jump.ogg", "bundle");
    EXPECT_EQ(lookup("SoundData/jump.ogg"), inBundle);

    const std::string metaData = data.write("Documents/MetaData/hd/SoundData/jump.ogg", "meta");
    EXPECT_EQ(lookup("SoundData/jump.ogg"), metaData);

    const std::string downloaded = data.write("Documents/DnModule/SoundData/jump.ogg", "download");
    EXPECT_EQ(lookup("SoundData/jump.ogg"), downloaded);
}

// A full path that exists is passed through without being joined to any root.
TEST_F(FileLookupTest, ExistingAbsolutePathIsReturnedUnchanged) {
    const std::string absolute = bundle.write("elsewhere/icon.png", "x");
    EXPECT_EQ(lookup(absolute), absolute);
}

// getInstance returns the same object each time; each resolver gives back its input until a
// regular file exists at the place it checks.
TEST_F(FileLookupTest, ResolversReturnTheNameUnchangedWithoutACopy) {
    VRKFileUtils* files = VRKFileUtils::getInstance();
    EXPECT_EQ(files, VRKFileUtils::getInstance());
    EXPECT_EQ(files->resolveDownloadPath("a.png"), "a.png");
    EXPECT_EQ(files->resolveMetaDataPath("hd/a.png"), "hd/a.png");

    const std::string download = data.write("Documents/DnModule/a.png", "x");
    const std::string metaData = data.write("Documents/MetaData/hd/a.png", "x");
    EXPECT_EQ(files->resolveDownloadPath("a.png"), download);
    EXPECT_EQ(files->resolveMetaDataPath("hd/a.png"), metaData);
    // A folder of that name is not a copy.
    std::filesystem::create_directories(documents("DnModule/folder.png"));
    EXPECT_EQ(files->resolveDownloadPath("folder.png"), "folder.png");
}

// The cases separate whether something exists from whether it is a regular file that can be
// loaded.
TEST_F(FileLookupTest, AFolderExistsButIsNoFileToLoad) {
    VRKFileUtils* files = VRKFileUtils::getInstance();
    struct Case {
        std::string path;
        bool exists;
        bool regular;
    };
    const std::string locked = data.write("locked.txt", "x");
    ::chmod(locked.c_str(), 0);
    const std::string loop = data / "loop.txt";
    ::symlink("loop.txt", loop.c_str());
    const Case cases[] = {
        {data.write("f.txt", ""), true, true},
        {data / "missing.txt", false, false},
        {data.path(), true, false},
        {"", false, false},
        // There, though they cannot be opened: a stored file must not pass for missing.
        {locked, true, false},
        {loop, true, false},
    };
    // As a player's own files are, root or not.
    testsupport::UnprivilegedFileAccess asAPlayer;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        EXPECT_EQ(files->isFileExist(each.path), each.exists);
        EXPECT_EQ(files->isRegularFile(each.path), each.regular);
    }
}

}  // namespace
