/*
 * Checks how the engine's file utilities turn a relative resource name into a full path. Resource
 * directory prefixes from ResourceDirectoryList are tried in the order they were added inside a
 * temporary bundle folder, an optional GEFileResolver is asked about downloaded and metadata
 * copies, and a name that matches nothing comes back as given. The file also checks reading whole
 * files as bytes or text, failure notices on stdout, and the writable path. Every test starts with
 * fresh temporary bundle and data folders set as the resource root and data home, and with the
 * directory list emptied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileResolver.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

// Answers like the game's lookup over a fixed set of downloaded copies and
// notes every question in order.
class RecordingResolver : public GEFileResolver {
public:
    // Records the question, then answers "/downloads/name" only for names the test put in
    // downloads; any other name comes back unchanged, which the lookup treats as no download.
    std::string resolveDownloadPath(const std::string& name) override {
        calls.push_back("download " + name);
        return downloads.count(name) != 0 ? "/downloads/" + name : name;
    }
    std::string resolveMetaDataPath(const std::string& name) override {
        calls.push_back("metadata " + name);
        return metaData.count(name) != 0 ? "/metadata/" + name : name;
    }
    // Only paths that resolveMetaDataPath rewrote start with "/metadata/", so a metadata hit
    // counts as existing and an unchanged candidate never does.
    bool isFileExist(const std::string& path) override {
        calls.push_back("exists " + path);
        return path.rfind("/metadata/", 0) == 0;
    }

    // Names the test marks as downloaded; it fills them between lookups.
    std::set<std::string> downloads;
    std::set<std::string> metaData;
    // One entry per question, in the form "kind argument", in the order the lookup asked them.
    std::vector<std::string> calls;
};

class FileUtilsTest : public ::testing::Test {
protected:
    // The directory list is a process-wide singleton, so it is cleared here; otherwise prefixes
    // added by an earlier test would change this test's lookups.
    void SetUp() override {
        PlatformDirectories::setResourceRoot(bundle.path());
        PlatformDirectories::setDataHome(data.path());
        ResourceDirectoryList::getInstance()->clear();
    }
    void TearDown() override {
        testsupport::forgetFilesAndStores();
    }

    // Copies the returned C string at once, so the comparisons do not depend on how long the
    // engine keeps it.
    std::string lookup(const char* name) { return GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(name); }

    // bundle stands in for the resource root and data for the data home; write returns the full
    // path of the file it creates.
    TemporaryFolder bundle;
    TemporaryFolder data;
};

// add appends a slash to a non-empty prefix that lacks one and keeps "" as it is, so "hd" becomes
// "hd/", "ipad/" is stored unchanged, and "a/b" becomes "a/b/".
TEST_F(FileUtilsTest, DirectoryListStoresPrefixesAndHandsThemOutInOrder) {
    ResourceDirectoryList* list = ResourceDirectoryList::getInstance();
    list->add("");
    list->add("hd");
    list->add("ipad/");
    list->add("a/b");

    std::vector<std::string> seen;
    list->rewind();
    while (list->hasNext()) {
        seen.push_back(list->next());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "hd/", "ipad/", "a/b/"}));
    EXPECT_FALSE(list->hasNext());
    // Past the end, next gives null rather than wrapping around; only rewind starts the walk
    // again.
    EXPECT_EQ(list->next(), nullptr);

    list->rewind();
    EXPECT_STREQ(list->next(), "");
    EXPECT_STREQ(list->next(), "hd/");
}

// Directories are tried in the order they were added, so both.png is found in hd before sd. Names
// not found under any prefix still fall back to the bundle root, as root.png shows.
TEST_F(FileUtilsTest, BundleLookupFollowsTheDirectoryOrder) {
    ResourceDirectoryList::getInstance()->add("hd");
    ResourceDirectoryList::getInstance()->add("sd");
    const std::string inHd = bundle.write("hd/both.png", "1");
    bundle.write("sd/both.png", "2");
    const std::string inSd = bundle.write("sd/only-sd.png", "3");
    const std::string atRoot = bundle.write("root.png", "4");
    const std::string nested = bundle.write("sd/SoundData/jump.ogg", "5");
    bundle.write("SoundData/jump.ogg", "6");

    EXPECT_EQ(lookup("both.png"), inHd);
    EXPECT_EQ(lookup("only-sd.png"), inSd);
    EXPECT_EQ(lookup("root.png"), atRoot);
    // The prefix goes in front of the whole relative path, so sd/SoundData/jump.ogg wins over the
    // copy at the root.
    EXPECT_EQ(lookup("SoundData/jump.ogg"), nested);
    // A miss returns the name exactly as given, including any directory part.
    EXPECT_EQ(lookup("missing.png"), "missing.png");
    EXPECT_EQ(lookup("dir/missing.png"), "dir/missing.png");
}

// With no prefixes, only the name's own path under the root is tried: hd/a.png is never reached.
TEST_F(FileUtilsTest, EmptyDirectoryListSearchesOnlyThePathsOwnDirectory) {
    bundle.write("hd/a.png", "x");
    const std::string own = bundle.write("ui/b.png", "x");
    EXPECT_EQ(lookup("ui/b.png"), own);
    EXPECT_EQ(lookup("a.png"), "a.png");
}

// hd/fonts exists as a directory, but only files count, so "fonts" comes back unresolved.
TEST_F(FileUtilsTest, FoldersAreNotResources) {
    ResourceDirectoryList::getInstance()->add("hd");
    bundle.write("hd/fonts/a.fnt", "x");
    EXPECT_EQ(lookup("fonts"), "fonts");
}

// An absolute path is returned as given, whether or not it exists, even when hd holds a file of
// the same name.
TEST_F(FileUtilsTest, AbsolutePathsAreReturnedUnchanged) {
    ResourceDirectoryList::getInstance()->add("hd");
    const std::string outside = data.write("x/y.png", "x");
    bundle.write("hd/y.png", "x");
    EXPECT_EQ(lookup(outside.c_str()), outside);
    EXPECT_EQ(lookup("/no/such/file.png"), "/no/such/file.png");
}

// The download question uses the bare name once. After that, each prefix in order is joined to the
// name and asked about as metadata; the empty prefix gives the bare name with no leading slash. No
// exists question is recorded when the metadata answer is the candidate unchanged.
TEST_F(FileUtilsTest, ResolverIsAskedInTheDesignedOrderWithSeparatedCandidates) {
    ResourceDirectoryList::getInstance()->add("hd");
    ResourceDirectoryList::getInstance()->add("");
    RecordingResolver resolver;
    GEFileUtils::setFileResolver(&resolver);

    EXPECT_EQ(lookup("SoundData/jump.ogg"), "SoundData/jump.ogg");
    EXPECT_EQ(resolver.calls, (std::vector<std::string>{"download SoundData/jump.ogg",
                                                        "metadata hd/SoundData/jump.ogg",
                                                        "metadata SoundData/jump.ogg"}));

    // A data-file copy in a later directory loses to a bundle copy in an earlier one.
    resolver.metaData.insert("card.png");
    // card.png is in metadata only under the empty prefix, which comes after hd, so the bundle's
    // hd copy wins.
    const std::string inHd = bundle.write("hd/card.png", "x");
    EXPECT_EQ(lookup("card.png"), inHd);
    resolver.metaData.insert("hd/card.png");
    // Once hd/card.png is in metadata, it beats the bundle copy in the same directory: within one
    // directory, metadata is checked before the bundle.
    EXPECT_EQ(lookup("card.png"), "/metadata/hd/card.png");

    // A downloaded copy is absolute and ends the search.
    resolver.downloads.insert("card.png");
    // Clears the earlier questions so the list holds only this lookup's. A download hit ends the
    // search before any metadata question.
    resolver.calls.clear();
    EXPECT_EQ(lookup("card.png"), "/downloads/card.png");
    EXPECT_EQ(resolver.calls, (std::vector<std::string>{"download card.png"}));
}

// fullPathFromRelativeFile resolves relativeFile, keeps its directory up to the last slash and
// appends fileName. An unresolved file keeps its own directory ("ui/"); a name with no slash gives
// the bare file name; an absolute one keeps its absolute directory.
TEST_F(FileUtilsTest, RelativeFileGivesTheDirectoryOfItsFullPath) {
    ResourceDirectoryList::getInstance()->add("hd");
    const std::string sheet = bundle.write("hd/sheets/hero.plist", "x");
    // rfind + 1 keeps the trailing slash, so the expected value is the folder followed directly by
    // the file name.
    const std::string sheetFolder = sheet.substr(0, sheet.rfind('/') + 1);
    struct Case {
        const char* fileName;
        const char* relativeFile;
        std::string expected;
    } cases[] = {
        {"hero.png", "sheets/hero.plist", sheetFolder + "hero.png"},
        {"hero.png", "ui/missing.plist", "ui/hero.png"},
        {"hero.png", "missing.plist", "hero.png"},
        {"b.png", "/abs/dir/a.plist", "/abs/dir/b.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(GEFileUtils::sharedFileUtils()->fullPathFromRelativeFile(c.fileName, c.relativeFile)),
                  c.expected)
            << c.relativeFile;
    }
}

// The two later calls must not overwrite the text the first returned pointer addresses.
TEST_F(FileUtilsTest, ReturnedPathsStayValidUntilThePoolIsDrained) {
    bundle.write("a.png", "x");
    GEFileUtils* files = GEFileUtils::sharedFileUtils();
    const char* first = files->fullPathFromRelativePath("a.png");
    const std::string copy = first;
    files->fullPathFromRelativePath("b.png");
    files->fullPathFromRelativeFile("c.png", "a.png");
    EXPECT_EQ(std::string(first), copy);
}

// The bytes include NULs, 0xff and CR LF, so any text-mode conversion or stop at a NUL would show.
// size starts at 99 so the test can tell that it was written.
TEST_F(FileUtilsTest, FileDataIsReadWholeAndByteForByte) {
    const std::string bytes("\x00\x01\xff\r\nend\x00", 9);
    const std::string path = data.write("blob.bin", bytes);
    unsigned long size = 99;
    // The caller owns the returned buffer; the unique_ptr array form releases it with delete[].
    std::unique_ptr<unsigned char[]> buffer(GEFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), size), bytes);

    const std::string empty = data.write("empty.bin", "");
    // An empty file still gives a non-null buffer, with size 0, which tells it apart from an
    // unreadable file.
    buffer.reset(GEFileUtils::sharedFileUtils()->getFileData(empty.c_str(), "rb", &size));
    EXPECT_NE(buffer, nullptr);
    EXPECT_EQ(size, 0u);
}

// A missing file and a directory both fail: the result is null, size is reset from 7 to 0, and
// stdout gets a notice that names the path.
TEST_F(FileUtilsTest, UnreadableFileGivesNullAndNotifiesOnlyWhenAsked) {
    GEFileUtils* files = GEFileUtils::sharedFileUtils();
    const std::string missing = data / "missing.bin";
    for (const std::string& path : {missing, data.path()}) {
        unsigned long size = 7;
        testing::internal::CaptureStdout();
        unsigned char* buffer = files->getFileData(path.c_str(), "rb", &size);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_NE(log.find("Engine: message box: Notification: Get data from file(" + path + ") failed!"), std::string::npos)
            << log;
    }

    // With notices turned off, the same failure prints nothing and still zeroes size.
    GEFileUtils::setPopupNotify(false);
    EXPECT_FALSE(GEFileUtils::isPopupNotify());
    unsigned long size = 7;
    testing::internal::CaptureStdout();
    EXPECT_EQ(files->getFileData(missing.c_str(), "rb", &size), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(size, 0u);
}

// The whole file is read, but the string ends at the first NUL, so "hello\0world" gives "hello".
TEST_F(FileUtilsTest, StringFromFileStopsAtTheFirstNulAndIsNullWhenUnreadable) {
    const std::string path = data.write("text.txt", std::string("hello\0world", 11));
    GEString* text = GEString::createWithContentsOfFile(path.c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "hello");
    GEFileUtils::setPopupNotify(false);
    // Notices are off, so this failure prints nothing; an unreadable file gives null rather than
    // an empty string.
    EXPECT_EQ(GEString::createWithContentsOfFile((data / "none.txt").c_str()), nullptr);
}

// The writable path is the data home with a trailing slash. Pointing the data home at a nested
// folder that does not yet exist makes getWritablePath create that folder.
TEST_F(FileUtilsTest, WritablePathIsTheDataHomeAndExists) {
    const std::string writable = GEFileUtils::sharedFileUtils()->getWritablePath();
    EXPECT_EQ(writable, data.path() + "/");
    PlatformDirectories::setDataHome(data / "fresh/home");
    EXPECT_EQ(GEFileUtils::sharedFileUtils()->getWritablePath(), data.path() + "/fresh/home/");
    EXPECT_TRUE(std::filesystem::is_directory(data / "fresh/home"));
}

}  // namespace
