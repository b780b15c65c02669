/*
 * Tests the module downloader against a scripted peer that answers three kinds of route under
 * /mod/: a head revision, a file list by revision, and the files themselves. Each test stores a
 * local revision, scripts the routes and calls a download method. It then checks the list requests
 * the peer saw, the files saved under Documents/DnModule, and the revision read back after purging
 * the singletons and resetting user defaults. Later tests cover a worker-thread download through
 * the wrapper, and how file names resolve between downloaded and bundled copies.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/net/DownloadModule.h"
#include "game/net/DownloadModuleWrapper.h"

using nettest::GameServerFixture;

namespace {

constexpr char kProject[] = "brask_balancing";

// The module server lives in a folder of the peer, so that its setting is seen to be used.
class DownloadModuleTest : public GameServerFixture {
protected:
    std::string extraSettings() const override {
        return GameServerFixture::extraSettings() + "module_server_url = " + peer->baseUrl() + "mod\n";
    }

    // The head, the lists by revision and the files (path, answer).
    void script(int head, const std::string& revisions,
                const std::vector<std::pair<std::string, std::string>>& files = {}) {
        // The head route answers with the given number and the list route with the revisions JSON,
        // inserted as is. For example, head 5 with {"5": ["a.txt"]} lists a.txt under revision 5.
        std::string routes = R"("/mod/app/1.vq": {"kind": "moduleHead", "head": )" + std::to_string(head) +
                             R"(}, "/mod/app/3.vq": {"kind": "moduleFileList", "revisions": )" + revisions + "}";
        for (const auto& file : files) {
            // File answers are inserted as raw JSON after a "/mod/" key, so every file route sits
            // in the same module folder as the head and list routes.
            routes += ", \"/mod/" + file.first + "\": " + file.second;
        }
        peer->setScript("{\"routes\": {" + routes + "}}");
    }
    // The body is inserted without escaping, so it must hold no quote or backslash.
    static std::string text(const std::string& body) { return R"({"kind": "raw", "body": ")" + body + "\"}"; }

    std::vector<std::string> listQueries() const {
        std::vector<std::string> queries;
        // Only list requests are collected, in the order sent, so a test can check which revisions
        // were asked for.
        for (const testsupport::PeerRequest& request : peer->requestsTo("mod/app/3.vq")) {
            queries.push_back(request.query);
        }
        return queries;
    }
    // Files are saved flat by name: r5/a.txt lands as DnModule/a.txt.
    std::string downloaded(const std::string& name) const { return data / ("Documents/DnModule/" + name); }

    // What the next launch reads.
    static int storedAfterRestart(const std::string& project) {
        // Purging the manager and resetting the defaults makes the wrapper read the revision from
        // storage again, so the result is what persisted and not what a live instance held.
        DownloadModule::purgeSharedManager();
        NSUserDefaults::resetStandardUserDefaults();
        return DownloadModuleWrapper::getInstance()->revisionWithProjectName(project);
    }
};

TEST_F(DownloadModuleTest, FromRevisionThreeToFiveTheNewestFileOfANameWins) {
    DownloadModule::sharedManager()->setRevisionWithProjectName(kProject, 3);
    // With local revision 3 and head 5, only the lists for 4 and 5 are asked for, and old.txt from
    // list 3 never arrives. a.txt is listed in both 4 and 5, yet only r5/a.txt is fetched, so
    // names are merged across revisions before any file request.
    script(5, R"({"3": ["r3/old.txt"], "4": ["r4/a.txt", "r4/b.bin"], "5": ["r5/a.txt", "other/c.txt"]})",
           {{"r4/a.txt", text("old a")},
            {"r5/a.txt", text("new a")},
            {"r4/b.bin", R"({"kind": "raw", "bodyBase64": "AQAAAGIA/w=="})"},
            {"other/c.txt", text("c")}});

    EXPECT_EQ(DownloadModuleWrapper::getInstance()->downloadHeadRevisionWithProjectName(kProject), 5);
    EXPECT_EQ(listQueries(), (std::vector<std::string>{"project=brask_balancing&revision=4",
                                                       "project=brask_balancing&revision=5"}));
    EXPECT_EQ(peer->countRequests("/mod/r4/a.txt"), 0);
    EXPECT_EQ(peer->countRequests("/mod/r5/a.txt"), 1);
    EXPECT_EQ(testsupport::readFileText(downloaded("a.txt")), "new a");
    // The length argument keeps the embedded NULs, so the binary file is compared byte for byte.
    EXPECT_EQ(testsupport::readFileText(downloaded("b.bin")), std::string("\x01\0\0\0b\0\xff", 7));
    EXPECT_EQ(testsupport::readFileText(downloaded("c.txt")), "c");
    EXPECT_FALSE(std::filesystem::exists(downloaded("old.txt")));

    EXPECT_EQ(storedAfterRestart(kProject), 5);
    // A project never downloaded reads 0, and this download did not touch it.
    EXPECT_EQ(storedAfterRestart("pell_sound"), 0);
}

TEST_F(DownloadModuleTest, AFileThatFailedKeepsTheRevisionUntilEveryFileIsSaved) {
    DownloadModule::sharedManager()->setRevisionWithProjectName(kProject, 3);
    script(5, R"({"4": ["a.txt"], "5": ["b.txt"]})",
           {{"a.txt", text("a")}, {"b.txt", R"({"kind": "raw", "status": 404, "body": "gone"})"}});
    // a.txt is saved even though b.txt fails, but the stored revision stays at 3. The second
    // attempt then completes and reaches 5.
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject),
              DownloadModule::kDownloadFailed);
    EXPECT_EQ(testsupport::readFileText(downloaded("a.txt")), "a");
    EXPECT_FALSE(std::filesystem::exists(downloaded("b.txt")));
    EXPECT_EQ(storedAfterRestart(kProject), 3);

    // Once the file is there, the next try reaches the head.
    script(5, R"({"4": ["a.txt"], "5": ["b.txt"]})", {{"a.txt", text("a")}, {"b.txt", text("b")}});
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject), 5);
    EXPECT_EQ(testsupport::readFileText(downloaded("b.txt")), "b");
}

TEST_F(DownloadModuleTest, AListThatDoesNotArriveKeepsTheRevision) {
    DownloadModule::sharedManager()->setRevisionWithProjectName(kProject, 1);
    peer->setScript(R"({"routes": {"/mod/app/1.vq": {"kind": "moduleHead", "head": 2},
                                   "/mod/app/3.vq": {"kind": "raw", "status": 500, "body": ""}}})");
    // A list answered with 500 fails the download and leaves revision 1 stored.
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject),
              DownloadModule::kDownloadFailed);
    EXPECT_EQ(storedAfterRestart(kProject), 1);
}

TEST_F(DownloadModuleTest, AtTheHeadNothingIsListedAndTheRevisionStays) {
    DownloadModule::sharedManager()->setRevisionWithProjectName(kProject, 5);
    script(5, R"({"5": ["a.txt"]})", {{"a.txt", text("a")}});
    // When local equals head, no list is requested and no file is fetched, and the result is the
    // unchanged revision.
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject), 5);
    EXPECT_TRUE(listQueries().empty());
    EXPECT_EQ(peer->countRequests("/mod/a.txt"), 0);
}

TEST_F(DownloadModuleTest, ANewHeadLaterInTheSameRunIsSeen) {
    script(2, R"({"1": ["a.txt"], "2": ["b.txt"], "3": ["c.txt"]})",
           {{"a.txt", text("a")}, {"b.txt", text("b")}, {"c.txt", text("c")}});
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject), 2);
    script(3, R"({"1": ["a.txt"], "2": ["b.txt"], "3": ["c.txt"]})",
           {{"a.txt", text("a")}, {"b.txt", text("b")}, {"c.txt", text("c")}});
    // The head is asked for again on each call, not remembered from the first: the second script's
    // head 3 is seen, and c.txt arrives.
    EXPECT_EQ(DownloadModule::sharedManager()->getServerHeadRevisionWithProjectName(kProject), 3);
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject), 3);
    EXPECT_EQ(testsupport::readFileText(downloaded("c.txt")), "c");
}

TEST_F(DownloadModuleTest, AHeadThatIsNotJsonReadsAsZeroAndFetchesNothing) {
    DownloadModule::sharedManager()->setRevisionWithProjectName(kProject, 2);
    peer->setScript(R"({"routes": {"/mod/app/1.vq": {"kind": "raw", "body": "<html>down</html>"}}})");
    // The non-JSON head reads as 0, which is below the stored 2. The download then returns 2
    // without asking for any list.
    EXPECT_EQ(DownloadModule::sharedManager()->getServerHeadRevisionWithProjectName(kProject), 0);
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject), 2);
    EXPECT_TRUE(listQueries().empty());
}

TEST_F(DownloadModuleTest, ListedPathsThatAreNotPlainAreSkipped) {
    // Paths with .., an empty path and an absolute path are dropped. ok/fine.txt is still saved,
    // flattened to fine.txt, and the result is head 1 despite the skipped entries.
    script(1, R"({"1": ["../up.txt", "a/..", "", "/abs.txt", "ok/fine.txt"]})",
           {{"ok/fine.txt", text("fine")}, {"up.txt", text("up")}});
    EXPECT_EQ(DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(kProject), 1);
    EXPECT_EQ(testsupport::readFileText(downloaded("fine.txt")), "fine");
    EXPECT_FALSE(std::filesystem::exists(data / "Documents/up.txt"));
    EXPECT_EQ(peer->countRequests("/up.txt") + peer->countRequests("/mod/up.txt"), 0);
}

TEST_F(DownloadModuleTest, TheWorkerFetchesOffTheMainThreadAndTheResultIsStoredWhenTaken) {
    DownloadModule::sharedManager()->setRevisionWithProjectName(kProject, 1);
    script(2, R"({"2": ["w.txt"]})", {{"w.txt", text("w")}});
    DownloadModuleWrapper* wrapper = DownloadModuleWrapper::getInstance();
    // While one download is pending, a start for another project is refused.
    ASSERT_TRUE(wrapper->startDownloadHeadRevision(kProject));
    EXPECT_FALSE(wrapper->startDownloadHeadRevision("pell_sound")) << "one at a time";
    std::string project;
    int result = 0;
    // Frames are pumped until takeFinishedDownload hands over the project and result. After that
    // nothing is pending, and revision 2 has been stored.
    ASSERT_TRUE(runFramesUntil([&] { return wrapper->takeFinishedDownload(&project, &result); }));
    EXPECT_EQ(project, kProject);
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(wrapper->isDownloadPending());
    EXPECT_EQ(testsupport::readFileText(downloaded("w.txt")), "w");
    EXPECT_EQ(storedAfterRestart(kProject), 2);
}

TEST_F(DownloadModuleTest, FileNamesResolveToTheDownloadThenTheBundle) {
    testsupport::TemporaryFolder bundle;
    const std::string shipped = bundle.write("SoundData/jump.ogg", "shipped");
    bundle.write("SoundData/coin.ogg", "shipped");
    engine::PlatformDirectories::setResourceRoot(bundle.path());
    data.write("Documents/DnModule/coin.ogg", "downloaded");
    DownloadModule* module = DownloadModule::sharedManager();

    // An absolute path comes back unchanged. A bundle-relative name resolves first to a downloaded
    // file of the same bare name, then to the bundle. A name found in neither comes back
    // unchanged.
    EXPECT_EQ(module->getFileName("/etc/hostname"), "/etc/hostname");
    EXPECT_TRUE(module->isDownloadFile("coin.ogg"));
    EXPECT_FALSE(module->isDownloadFile("jump.ogg"));
    EXPECT_EQ(module->getFileName("SoundData/coin.ogg"), downloaded("coin.ogg"));
    EXPECT_EQ(module->getFileName("SoundData/jump.ogg"), shipped);
    EXPECT_EQ(module->getFileName("SoundData/none.ogg"), "SoundData/none.ogg");
}

}  // namespace
