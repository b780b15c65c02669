/*
 * Tests the metadata file downloader against a scripted peer serving a file list and the listed
 * files. In these tests, entries with a version above the stored revision are fetched into
 * Documents/MetaData, and the stored revision rises to the highest version fetched only when every
 * fetched file was saved and passed its reader. Each test scripts the peer, stores a revision in
 * user defaults, and runs one pass until the delegate's single finish callback. It then checks the
 * file requests, the files on disk and the revision read back from a reopened store. Cases cover
 * list forms, missing hosts, failed or malformed files, unsafe paths, a symlink, unusable lists
 * and duplicate paths.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GEImage.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/TWLFileDownloadManager.h"
#include "tests/game/net/GameServerFixture.h"
#include "tests/support/EngineState.h"

using namespace VRKLibrary;
using engine::GEUserDefault;
using nettest::GameServerFixture;

namespace {

constexpr char kListPath[] = "/brask2_notice/mt.json";
// The file host is a folder of the peer, so that its setting is seen to be used.
constexpr char kFilePrefix[] = "/static/file/brask2/download/";

// Counts finish callbacks so a pass can be checked to end exactly once, including passes that fail
// or fetch nothing.
class CountingDelegate : public TWLFileDownloadManagerDelegate {
public:
    void onFileDownloadFinished() override { ++finished; }
    int finished = 0;
};

class FileDownloadManagerTest : public GameServerFixture {
protected:
    std::string extraSettings() const override {
        // The list host is the peer's root and the file host its static/ folder, so file requests
        // carry kFilePrefix and list requests do not.
        return GameServerFixture::extraSettings() + "file_list_server_url = " + peer->baseUrl() +
               "\nfile_server_url = " + peer->baseUrl() + "static/\n";
    }
    void TearDown() override {
        // The manager instance and the cached files and stores are dropped before the base
        // teardown, so the next test starts with no leftover pass or stored revision.
        TWLFileDownloadManager::purgeInstance();
        testsupport::forgetFilesAndStores();
        GameServerFixture::TearDown();
    }

    // Routes the list and the files: each file is (path below the download folder, answer).
    void script(const std::string& listAnswer, const std::vector<std::pair<std::string, std::string>>& files = {}) {
        // List and file answers go in as raw JSON. Each file key is the file prefix plus the path,
        // so the path is what fileRequests later reports.
        std::string routes = std::string("\"") + kListPath + "\": " + listAnswer;
        for (const auto& file : files) {
            routes += std::string(", \"") + kFilePrefix + file.first + "\": " + file.second;
        }
        peer->setScript("{\"routes\": {" + routes + "}}");
    }
    static std::string list(const std::string& files, const std::string& form = "plain") {
        // The form selects how the peer encodes the list. The test at 371 expects the same result
        // for "plain" and "enciphered".
        return R"({"kind": "fileList", "form": ")" + form + R"(", "files": )" + files + "}";
    }

    static void storeRevision(int revision) {
        GEUserDefault::sharedUserDefault()->setIntegerForKey(TWLFileDownloadManager::kRevisionKey, revision);
        // The flush writes the value to the file, which storedRevision reads through a reopened
        // store. Without the flush, a pass could read an older value.
        GEUserDefault::sharedUserDefault()->flush();
    }
    static int storedRevision() {
        // Read back from the file, as the next start would.
        return testsupport::reopenedUserDefault()->getIntegerForKey(TWLFileDownloadManager::kRevisionKey, -1);
    }

    // Runs one pass to its end.
    void runPass() {
        // The counter is reset before each pass. runFramesUntil fails if no callback comes, and
        // the peer's errors are printed to explain the failure.
        delegate.finished = 0;
        TWLFileDownloadManager::getInstance()->start(&delegate);
        ASSERT_TRUE(runFramesUntil([&] { return delegate.finished > 0; })) << peer->errors();
        runFramesFor(std::chrono::milliseconds(50));  // nothing further may come
        EXPECT_EQ(delegate.finished, 1);
    }

    std::string metaData(const std::string& relative) const { return data / ("Documents/MetaData/" + relative); }
    std::vector<std::string> fileRequests() const {
        std::vector<std::string> paths;
        for (const testsupport::PeerRequest& request : peer->requests()) {
            // rfind at position 0 is a starts-with test. The substr drops the prefix, with the -1
            // leaving out the array's NUL, so "/static/file/brask2/download/default/A.vkj" becomes
            // "default/A.vkj".
            if (request.path.rfind(kFilePrefix, 0) == 0) {
                paths.push_back(request.path.substr(sizeof kFilePrefix - 1));
            }
        }
        return paths;
    }

    CountingDelegate delegate;
};

TEST_F(FileDownloadManagerTest, OnlyNewerFilesAreFetchedAndTheLookupFindsThemFirst) {
    testsupport::TemporaryFolder bundle;
    bundle.write("default/Nine.vkj", R"({"1": {"Value": "shipped"}})");
    engine::PlatformDirectories::setResourceRoot(bundle.path());
    engine::ResourceDirectoryList::getInstance()->add("default/");
    // The resolver is installed so that the lookup at 396 goes through the downloader's file
    // utilities, with the bundle's default/ folder as a fallback.
    engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());

    for (const char* form : {"plain", "enciphered"}) {
        SCOPED_TRACE(form);
        std::filesystem::remove_all(data / "Documents/MetaData");
        storeRevision(5);
        // Peer requests accumulate across both forms, so only the requests after this count are
        // compared.
        const std::size_t before = fileRequests().size();
        script(list(R"({"three": {"version": 3, "path": "default/Three.vkj"},
                        "five": {"version": "5", "path": "default/Five.vkj"},
                        "nine": {"version": 9, "path": "default/Nine.vkj"}})",
                    form),
               {{"default/Nine.vkj", R"({"kind": "table", "table": {"1": {"Value": "nine"}}})"}});
        runPass();

        const std::vector<std::string> fetched = fileRequests();
        EXPECT_EQ(std::vector<std::string>(fetched.begin() + static_cast<long>(before), fetched.end()),
                  std::vector<std::string>{"default/Nine.vkj"});
        EXPECT_EQ(storedRevision(), 9);
        EXPECT_EQ(testsupport::readFileText(metaData("default/Nine.vkj")), R"({"1": {"Value": "nine"}})");
        EXPECT_FALSE(std::filesystem::exists(metaData("default/Three.vkj")));
        EXPECT_EQ(std::string(engine::GEFileUtils::sharedFileUtils()->fullPathFromRelativePath("Nine.vkj")),
                  metaData("default/Nine.vkj"));
    }
}

TEST_F(FileDownloadManagerTest, WithoutAListHostThePassEndsAtOnceAndKeepsTheRevision) {
    // With no list host set, the pass sends nothing, still reports its finish once, and keeps
    // revision 4.
    writeSettings(peer->baseUrl(), "http_connect_timeout = 5\n");
    storeRevision(4);
    runPass();
    EXPECT_TRUE(peer->requests().empty());
    EXPECT_EQ(storedRevision(), 4);
}

TEST_F(FileDownloadManagerTest, WithoutAFileHostTheListedFilesFailAndTheRevisionStays) {
    // With a list host but no file host, the list is fetched once, and the listed file is neither
    // requested nor counted as saved.
    writeSettings(peer->baseUrl(), "http_connect_timeout = 5\nfile_list_server_url = " + peer->baseUrl() + "\n");
    script(list(R"({"a": {"version": 7, "path": "default/A.vkj"}})"));
    storeRevision(4);
    runPass();
    EXPECT_EQ(peer->countRequests(kListPath), 1);
    EXPECT_TRUE(fileRequests().empty());
    EXPECT_EQ(storedRevision(), 4);
}

// The lines of the log that hold the words.
std::vector<std::string> logLinesWith(const std::string& log, const std::string& what) {
    std::vector<std::string> found;
    std::size_t start = 0;
    // Each pass takes one line. For a last line without '\n', find gives npos and min clamps it to
    // the size. start then passes the end and the loop stops. For example, "a\nb" yields "a" and
    // "b". A trailing '\n' yields no empty extra line.
    while (start < log.size()) {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        if (line.find(what) != std::string::npos) {
            found.push_back(line);
        }
        start = end + 1;
    }
    return found;
}

TEST_F(FileDownloadManagerTest, AFetchThatFailsIsToldInOneTrueLine) {
    struct Case {
        const char* name;
        std::string settings;
        const char* told;
    };
    const std::string peerUrl = peer->baseUrl();
    const Case cases[] = {
        // Never sent: the missing setting is the whole story.
        {"no list host", "", "no file_list_server_url is set"},
        {"no file host", "file_list_server_url = " + peerUrl + "\n", "no file_server_url is set"},
        // Sent and failed: the answer is told.
        {"a file the host has not",
         "file_list_server_url = " + peerUrl + "\nfile_server_url = " + peerUrl + "static/\n",
         "default/A.vkj could not be fetched (404)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(peerUrl, "http_connect_timeout = 5\n" + c.settings);
        script(list(R"({"a": {"version": 7, "path": "default/A.vkj"}})"),
               {{"default/A.vkj", R"({"kind": "raw", "status": 404, "body": "gone"})"}});
        storeRevision(4);
        // stdout is captured around the pass only. The one line mentioning "fetched" must name the
        // cause: the missing setting when nothing was sent, or the path and status when the host
        // refused.
        testing::internal::CaptureStdout();
        runPass();
        const std::string log = testing::internal::GetCapturedStdout();
        const std::vector<std::string> lines = logLinesWith(log, "fetched");
        ASSERT_EQ(lines.size(), 1u) << log;
        EXPECT_NE(lines[0].find(c.told), std::string::npos) << lines[0];
        EXPECT_EQ(storedRevision(), 4);
    }
}

TEST_F(FileDownloadManagerTest, AFirstStartStoresEveryKindExactly) {
    // The JPEG entry is added to the list only when testsupport::hasImageMagick() is true, and its
    // checks below follow the same flag.
    const bool jpeg = testsupport::hasImageMagick();
    std::string files = R"({"table": {"version": 0, "path": "default/Table.vkj"},
                            "level": {"version": 2, "path": "default/PlatformData.txt"},
                            "picture": {"version": 4, "path": "image/a.png"})";
    files += jpeg ? R"(, "photo": {"version": 3, "path": "image/b.jpg"}})" : "}";
    script(list(files),
           {{"default/Table.vkj", R"({"kind": "table", "form": "enciphered", "table": {"1": {"Value": "x"}}})"},
            {"default/PlatformData.txt",
             R"({"kind": "levelFile", "format": "platform",
                 "records": [{"id": 1, "layout": "111111111111", "jellyIds": [5, 6]}]})"},
            {"image/a.png", R"({"kind": "picture", "width": 3, "height": 2, "rgba": [10, 200, 30, 128]})"},
            {"image/b.jpg", R"({"kind": "picture", "format": "jpeg", "rgba": [0, 0, 255, 255]})"}});
    runPass();

    // The versions fetched are 0, 2, 4 and, when present, 3, so the highest is 4.
    EXPECT_EQ(storedRevision(), 4);
    // A pattern of 12 columns and two jelly layouts: 25 bytes, NULs included.
    const testsupport::Bytes level = testsupport::readBytes(metaData("default/PlatformData.txt"));
    // The saved level file is compared in full against the expected bytes, not parsed, so any
    // change in layout or padding fails here.
    const testsupport::Bytes expected = {0x01, 0x00, 0x00, 0x0c, 0x00, '1', '1', '1', '1', '1', '1', '1', '1', '1',
                                         '1',  '1',  '1',  0x00, 0x00, 0x02, 0x00, 0x05, 0x00, 0x06, 0x00};
    EXPECT_EQ(level, expected);
    // The enciphered table is kept as it came: its first byte is not '{'.
    const std::string table = testsupport::readFileText(metaData("default/Table.vkj"));
    ASSERT_FALSE(table.empty());
    // The table was served enciphered. A first byte other than '{' shows it was stored as
    // received, not as the plain JSON it holds.
    EXPECT_NE(table[0], '{');

    // The picture keeps its alpha: it was not decoded and encoded again.
    auto* picture = new engine::GEImage();
    ASSERT_TRUE(picture->initWithImageFile(metaData("image/a.png").c_str(), engine::GEImage::kFormatPng));
    EXPECT_TRUE(picture->hasAlpha());
    ASSERT_EQ(picture->getWidth(), 3u);
    const testsupport::Bytes raw = testsupport::readBytes(metaData("image/a.png"));
    // Bytes 1 to 3 of a PNG file are the letters of its signature, which shows the file is still a
    // PNG and not some other encoding.
    EXPECT_EQ(std::string(raw.begin() + 1, raw.begin() + 4), "PNG");
    picture->release();
    if (jpeg) {
        const testsupport::Bytes photo = testsupport::readBytes(metaData("image/b.jpg"));
        ASSERT_GE(photo.size(), 3u);
        // A JPEG file starts with the start-of-image marker, checked here on the first two bytes.
        EXPECT_EQ(photo[0], 0xFF);
        EXPECT_EQ(photo[1], 0xD8);
    }
}

TEST_F(FileDownloadManagerTest, AFailedSecondFileKeepsTheRevisionAndTheFirstFile) {
    storeRevision(0);
    script(list(R"({"a": {"version": 1, "path": "default/A.vkj"}, "b": {"version": 2, "path": "default/B.vkj"}})"),
           {{"default/A.vkj", R"({"kind": "table", "table": {"1": {}}})"},
            {"default/B.vkj", R"({"kind": "raw", "status": 404, "body": "gone"})"}});
    runPass();
    // Both files are requested in list order. A stays saved after B's 404, but the revision stays
    // 0, so a partial pass raises nothing.
    EXPECT_EQ(fileRequests(), (std::vector<std::string>{"default/A.vkj", "default/B.vkj"}));
    EXPECT_TRUE(std::filesystem::exists(metaData("default/A.vkj")));
    EXPECT_FALSE(std::filesystem::exists(metaData("default/B.vkj")));
    EXPECT_EQ(storedRevision(), 0);
}

TEST_F(FileDownloadManagerTest, AFileItsReaderWouldRefuseFailsThePassAndKeepsTheOldCopy) {
    struct Case {
        const char* path;
        const char* answer;
    };
    const Case cases[] = {
        {"image/c.png", R"({"kind": "picture", "format": "broken"})"},
        {"default/PlatformData.txt",
         R"({"kind": "levelFile", "format": "platform", "cut": 3,
             "records": [{"id": 1, "layout": "111111111111", "jellyIds": [5]}]})"},
        {"default/GroupData.txt", R"({"kind": "levelFile", "format": "group", "cut": 1,
                                      "records": [{"id": 1000, "entries": [[1, 100]]}]})"},
        {"default/Bad.vkj", R"({"kind": "raw", "body": "{\"1\": {\"Value\": "})"},
        {"default/Empty.vkj", R"({"kind": "raw", "body": ""})"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path);
        // Each case first writes an older copy at the target. A reply its reader would refuse must
        // leave that copy and revision 7 untouched, so the new bytes may not replace the old file
        // before they are checked.
        const std::string copy = data.write(std::string("Documents/MetaData/") + each.path, "the older copy");
        storeRevision(7);
        script(list(std::string(R"({"f": {"version": 8, "path": ")") + each.path + "\"}}"), {{each.path, each.answer}});
        runPass();
        EXPECT_EQ(storedRevision(), 7);
        EXPECT_EQ(testsupport::readFileText(copy), "the older copy");
    }
}

TEST_F(FileDownloadManagerTest, PathsThatCouldLeaveMetaDataAreSkipped) {
    storeRevision(1);
    // With the prefix and suffix, the path is 600 characters plus 12.
    const std::string longPath = "default/" + std::string(600, 'x') + ".vkj";
    script(list(R"({"up": {"version": 99, "path": "../escape.vkj"},
                    "deep": {"version": 99, "path": "default/../../../escape.vkj"},
                    "absolute": {"version": 99, "path": ")" + (data / "Documents/escape.vkj") + R"("},
                    "doubled": {"version": 99, "path": "default//Two.vkj"},
                    "dot": {"version": 99, "path": "./Dot.vkj"},
                    "backslash": {"version": 99, "path": "default\\..\\Back.vkj"},
                    "control": {"version": 99, "path": "default/A\u0001.vkj"},
                    "empty": {"version": 99, "path": ""},
                    "long": {"version": 99, "path": ")" + longPath + R"("},
                    "noPath": {"version": 99},
                    "notAnObject": 99,
                    "good": {"version": 3, "path": "default/Good.vkj"}})"),
           {{"default/Good.vkj", R"({"kind": "table", "table": {"1": {}}})"}});
    runPass();
    // Every unsafe, pathless or malformed entry is skipped without a request. Only the good
    // entry's version 3 is stored, not the skipped entries' 99, so skipped entries do not raise
    // the revision.
    EXPECT_EQ(fileRequests(), std::vector<std::string>{"default/Good.vkj"});
    EXPECT_EQ(storedRevision(), 3);
    EXPECT_FALSE(std::filesystem::exists(data / "Documents/escape.vkj"));
    EXPECT_FALSE(std::filesystem::exists(data / "escape.vkj"));
}

TEST_F(FileDownloadManagerTest, ALinkOutOfMetaDataIsNotFollowed) {
    std::filesystem::create_directories(data / "Documents/MetaData");
    std::filesystem::create_directories(data / "outside");
    // ::symlink returns 0 on success. The link is made inside MetaData and points outside it.
    ASSERT_EQ(::symlink((data / "outside").c_str(), metaData("linked").c_str()), 0);
    storeRevision(0);
    script(list(R"({"x": {"version": 1, "path": "linked/X.vkj"}})"),
           {{"linked/X.vkj", R"({"kind": "table", "table": {"1": {}}})"}});
    runPass();
    EXPECT_FALSE(std::filesystem::exists(data / "outside/X.vkj"));
    // The entry through the link writes nothing outside, and the pass counts as failed: the
    // revision stays 0.
    EXPECT_EQ(storedRevision(), 0);
}

TEST_F(FileDownloadManagerTest, WithNothingNewerOrNoUsableListNothingIsFetched) {
    const std::string answers[] = {
        list(R"({"a": {"version": 4, "path": "default/A.vkj"}, "b": {"version": 6, "path": "default/B.vkj"}})"),
        R"({"kind": "raw", "body": "<html>not json</html>"})",
        R"({"kind": "raw", "body": "[1, 2, 3]"})",
        R"({"kind": "raw", "status": 500, "body": "{}"})",
        R"({"kind": "close"})",
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer);
        storeRevision(6);
        script(answer);
        runPass();
        EXPECT_EQ(storedRevision(), 6);
    }
    // Requests accumulate over the loop, so one check after it shows that no answer led to any
    // file request.
    EXPECT_TRUE(fileRequests().empty());
}

TEST_F(FileDownloadManagerTest, TwoEntriesOfOnePathAreFetchedOnce) {
    // Stored -1 makes version 1 newer. Both entries name the same path, which is fetched once, and
    // the revision becomes the higher version, 2.
    storeRevision(-1);
    script(list(R"({"a": {"version": 1, "path": "default/Same.vkj"}, "b": {"version": 2, "path": "default/Same.vkj"}})"),
           {{"default/Same.vkj", R"({"kind": "table", "table": {"1": {}}})"}});
    runPass();
    EXPECT_EQ(fileRequests(), std::vector<std::string>{"default/Same.vkj"});
    EXPECT_EQ(storedRevision(), 2);
}

}  // namespace
