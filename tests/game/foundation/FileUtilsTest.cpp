/*
 * Tests VRKFileUtils: the folders it places under the data home, how it makes folders, whole-file
 * reads and writes, and the checks on paths that come from servers. The fixture points the data
 * home at a temporary folder, and files is the singleton. Folder creation reports through stdout,
 * which the tests capture to check the messages. Writes must replace the whole file and leave no
 * extra entries; a failed write must keep the old file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/EngineState.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/iOSPathFinder.h"

using engine::PlatformDirectories;
using testsupport::TemporaryFolder;
using VRKLibrary::VRKFileUtils;

namespace {

namespace fs = std::filesystem;

// The documents live under a data home of the test's own.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformDirectories::setDataHome(data.path()); }
    void TearDown() override {
        testsupport::forgetFilesAndStores();
    }

    // Names of the entries of a folder, to see that nothing was left behind.
    static std::vector<std::string> entriesOf(const std::string& folder) {
        // The names are sorted because directory_iterator yields entries in no set order.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Taken before SetUp runs; this works because the paths depend on the data home at each call,
    // as the second half of the first test shows.
    VRKFileUtils* files = VRKFileUtils::getInstance();
    TemporaryFolder data;
};

// Asking for the documents folder makes it, but the metadata and download folders are only named,
// not made.
TEST_F(FileUtilsTest, TheThreeFoldersLieUnderTheDocumentsOfTheDataHome) {
    const std::string documents = data / "Documents";
    EXPECT_EQ(VRKLibrary::iOSPathFinder::getInstance()->getDocumentsDirectory(), documents);
    EXPECT_TRUE(fs::is_directory(documents));
    EXPECT_EQ(files->getMetaDataDirectory(), documents + "/MetaData/");
    EXPECT_EQ(files->getDownloadDirectory(), documents + "/DnModule/");
    // Only the picture folder is made by asking for it.
    EXPECT_FALSE(fs::exists(documents + "/MetaData"));
    EXPECT_FALSE(fs::exists(documents + "/DnModule"));

    // Another data home moves every folder with it.
    TemporaryFolder other;
    // Changing the data home moves the returned paths with it.
    PlatformDirectories::setDataHome(other.path());
    EXPECT_EQ(files->getMetaDataDirectory(), other / "Documents/MetaData/");
}

// The first call makes the folder; the second prints nothing and leaves the folder's contents in
// place.
TEST_F(FileUtilsTest, ThePictureFolderIsMadeOnFirstUseAndKept) {
    const std::string expected = data / "Documents/UrlImageSave/";
    EXPECT_FALSE(fs::exists(expected));
    EXPECT_EQ(files->getUrlImageDirectory(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    data.write("Documents/UrlImageSave/picture.png", "png");

    testing::internal::CaptureStdout();
    EXPECT_EQ(files->getUrlImageDirectory(), expected);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "");  // an existing folder is not made again
    EXPECT_EQ(data.read("Documents/UrlImageSave/picture.png"), "png");
}

// Making a folder that already exists prints a notice but still returns true.
TEST_F(FileUtilsTest, CreatingAnExistingFolderSaysSoAndSucceeds) {
    const std::string folder = data / "made";
    EXPECT_TRUE(files->createDirectory(folder));
    EXPECT_TRUE(fs::is_directory(folder));

    testing::internal::CaptureStdout();
    EXPECT_TRUE(files->createDirectory(folder));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Directory : " + folder + " is already exist"), std::string::npos) << log;
}

// Making one folder fails where a plain file stands or where the parent is missing; the file keeps
// its contents and no parent is made.
TEST_F(FileUtilsTest, AFolderCannotBeMadeWhereAPlainFileOrNoParentIs) {
    const std::string file = data.write("plain", "x");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(files->createDirectory(file));
    EXPECT_FALSE(files->createDirectory(data / "missing/child"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Directory : " + file + " createing error"), std::string::npos) << log;
    EXPECT_EQ(data.read("plain"), "x");
    EXPECT_FALSE(fs::exists(data / "missing"));
}

// Trailing and doubled slashes still lead to the expected folder, a tree already there succeeds
// again, and both "/" and "" return true.
TEST_F(FileUtilsTest, CreatingATreeMakesEveryLevel) {
    const struct Case {
        std::string path;
        std::string made;
    } cases[] = {
        {data / "a/b/c", data / "a/b/c"},
        {data / "d/e/", data / "d/e"},
        {data / "f//g", data / "f/g"},
        {data / "a/b/c", data / "a/b/c"},  // all there already
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(files->createDirectories(c.path)) << c.path;
        EXPECT_TRUE(fs::is_directory(c.made)) << c.path;
    }
    EXPECT_TRUE(files->createDirectories("/"));
    EXPECT_TRUE(files->createDirectories(""));
}

// Creation stops at the plain file, keeps its contents, and makes nothing below it.
TEST_F(FileUtilsTest, ATreeThroughAPlainFileFailsAtThatLevel) {
    data.write("tree/file", "keep me");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(files->createDirectories(data / "tree/file/deeper/deepest"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(data.read("tree/file"), "keep me");
    EXPECT_FALSE(fs::exists(data / "tree/file/deeper"));
}

// The size is preset to 99 so the test shows readFile overwrites it: with the length read, or with
// 0 when the file is missing.
TEST_F(FileUtilsTest, WrittenTextReadsBackWhole) {
    const std::string path = data / "saved.json";
    ASSERT_TRUE(files->writeFile(path, "{\"a\":1}"));
    unsigned long size = 99;
    std::unique_ptr<unsigned char[]> bytes = files->readFile(path, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get()), size), "{\"a\":1}");

    // Rewriting replaces the whole file; the empty text gives an empty file.
    ASSERT_TRUE(files->writeFile(path, ""));
    bytes = files->readFile(path, &size);
    EXPECT_EQ(size, 0u);
    // Only the target file remains, so the rewrite leaves no other entry in the folder.
    EXPECT_EQ(entriesOf(data.path()), std::vector<std::string>{"saved.json"});

    EXPECT_FALSE(files->writeFile(path, nullptr));
    size = 99;
    EXPECT_EQ(files->readFile(data / "missing", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

// The explicit length is written in full, so bytes after each NUL reach the file.
TEST_F(FileUtilsTest, BytesAreWrittenExactlyNulsIncluded) {
    const std::string path = data / "level.bin";
    const std::string bytes = {'\x01', '\0', '\0', '\x0c', '\0', 'a', 'b', '\0', '\xff'};
    ASSERT_TRUE(files->writeFileBytes(path, bytes.data(), bytes.size()));
    EXPECT_EQ(data.read("level.bin"), bytes);
    // A null buffer with length 0 empties the file, while a null buffer with length 3 is refused.
    ASSERT_TRUE(files->writeFileBytes(path, nullptr, 0));
    EXPECT_EQ(data.read("level.bin"), "");
    EXPECT_EQ(entriesOf(data.path()), std::vector<std::string>{"level.bin"});
    EXPECT_FALSE(files->writeFileBytes(path, nullptr, 3));
}

// The check works on whole components: "a..b" passes, but "..", ".", empty components,
// backslashes, control bytes up to 0x7f, a component over kMaxPathComponentLength and a total over
// kMaxRelativePathLength fail. A reason is given exactly when a path fails.
TEST(FileUtilsPathTest, OnlyPlainRelativePathsAreTakenFromServers) {
    struct Case {
        std::string path;
        bool plain;
    };
    const Case cases[] = {
        {"Table.vkj", true},
        {"default/image/a.png", true},
        {"a..b/c.d", true},
        {std::string(VRKFileUtils::kMaxPathComponentLength, 'x'), true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"./x", false},
        {"a/./x", false},
        {"a//x", false},
        {"a/", false},
        {"a\\..\\x", false},
        {std::string("a\x01b"), false},
        {std::string("a\nb"), false},
        {std::string("a\x7f"), false},
        {std::string(VRKFileUtils::kMaxPathComponentLength + 1, 'x'), false},
        {"a/" + std::string(VRKFileUtils::kMaxRelativePathLength, 'x'), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        std::string why;
        EXPECT_EQ(VRKFileUtils::isPlainRelativePath(each.path, &why), each.plain);
        EXPECT_EQ(why.empty(), each.plain);
    }
}

// Links are resolved before comparing, so a link to a folder outside fails, as does "..". A
// sibling whose name merely starts with the folder's name fails too, and so does a path through a
// folder that does not exist. A trailing slash on the folder is accepted.
TEST_F(FileUtilsTest, APathIsInsideAFolderOnlyWithLinksResolved) {
    const std::string folder = data / "MetaData";
    ASSERT_TRUE(files->createDirectories(folder + "/sub"));
    ASSERT_TRUE(files->createDirectories(data / "outside"));
    ASSERT_EQ(::symlink((data / "outside").c_str(), (folder + "/link").c_str()), 0);
    EXPECT_TRUE(VRKFileUtils::isInsideDirectory(folder + "/a.vkj", folder));
    EXPECT_TRUE(VRKFileUtils::isInsideDirectory(folder + "/sub/a.vkj", folder + "/"));
    EXPECT_FALSE(VRKFileUtils::isInsideDirectory(folder + "/link/a.vkj", folder));
    EXPECT_FALSE(VRKFileUtils::isInsideDirectory(folder + "/../a.vkj", folder));
    EXPECT_FALSE(VRKFileUtils::isInsideDirectory(data / "MetaDataX/a.vkj", folder));
    EXPECT_FALSE(VRKFileUtils::isInsideDirectory(folder + "/missing/a.vkj", folder));
}

TEST_F(FileUtilsTest, AFailedWriteLeavesTheOldFileAndNoPartOfTheNewOne) {
    const std::string path = data / "MetaData/table.vkj";
    ASSERT_TRUE(files->createDirectories(data / "MetaData"));
    ASSERT_TRUE(files->writeFile(path, "old table"));

    // A file size limit makes the write fail after the file was opened, as a
    // full disk would.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    struct rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files->writeFile(path, "a new table that is longer than four bytes");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    // The old contents remain and no other entry is left in the folder.
    EXPECT_FALSE(written);
    EXPECT_EQ(data.read("MetaData/table.vkj"), "old table");
    EXPECT_EQ(entriesOf(data / "MetaData"), std::vector<std::string>{"table.vkj"});

    // Nor is a file left where none was.
    EXPECT_FALSE(files->writeFile(data / "no/such/folder/file", "text"));
    EXPECT_FALSE(fs::exists(data / "no"));
}

}  // namespace

namespace {

// A name holding a NUL would reach the system cut short and pass every check
// made on the whole: it is refused before any C string is made of it.
TEST_F(FileUtilsTest, PathsHoldingANulAreRefused) {
    // The path is built with std::string so that the NUL is kept inside it and not taken as its
    // end.
    const std::string evil = data.path() + "/MetaData/evil_j" + std::string(1, '\0') + ".txt";
    EXPECT_FALSE(files->createDirectories(evil + "/inner"));
    EXPECT_FALSE(files->createDirectory(evil));
    EXPECT_FALSE(files->writeFile(evil, "x"));
    EXPECT_FALSE(files->writeFileBytes(evil, "x", 1));
    EXPECT_FALSE(files->isFileExist(evil));
    // The explicit length of 11 keeps the NUL in the string, and a null reason pointer is
    // accepted.
    EXPECT_FALSE(VRKFileUtils::isPlainRelativePath(std::string("evil_j\0.txt", 11), nullptr));
    // Nothing at all was made under the data home.
    EXPECT_EQ(entriesOf(data.path()), std::vector<std::string>{});
}

}  // namespace
