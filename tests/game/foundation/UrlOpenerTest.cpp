/*
 * Tests the system URL opener in two parts. A static check accepts only well-formed http and https
 * URLs and gives a reason for every refusal. The launch path starts the program named in the game
 * settings with the URL as its single argument and records every URL handed to it. A temporary
 * data folder holds the settings file and a fake opener script, and the tests poll for the
 * script's output file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/foundation/WebViewBridge.h"

namespace {

TEST(UrlOpenerTest, OnlyParsedHttpAndHttpsUrlsAreOpened) {
    struct Case {
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/a/b?c=d&e=f#g", true},
        {"HTTPS://Example.com:8443/", true},
        {"http://user@example.com/", true},
        {"http://[::1]:8080/x", true},
        {"http://example.com/$(touch%20x)';rm", true},
        {"", false},
        {"example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"itms-apps://itunes.example/app", false},
        {"-http://example.com", false},
        {"--help", false},
        {"http:example.com", false},
        {"http://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://[]/", false},
        {"http://example.com/a b", false},
        {"http://example.com/\nrm", false},
        {std::string("http://example.com/\0x", 21), false},
        {"http://example.com/\x7f", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.url);
        std::string why;
        EXPECT_EQ(SystemUrlOpener::isOpenableUrl(each.url, &why), each.openable);
        // The reason is filled in exactly when the URL is refused.
        EXPECT_EQ(why.empty(), each.openable);
    }
}

class UrlOpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformDirectories::setDataHome(data.path());
        // The opener is one shared instance that outlives each test, so its records are cleared on
        // both sides.
        opener->clearRecords();
    }
    void TearDown() override {
        opener->reapFinished();
        opener->clearRecords();
        testsupport::forgetGameFilesAndStores();
    }
    // A fake browser that writes down how many arguments it got and each one.
    std::string fakeOpener() const {
        // The script writes to a temporary name and then moves the file to "opened", so
        // waitForOpened never sees a half-written file.
        const std::string script = data.write(
            "opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " + testsupport::quoted(data / "opened.tmp") +
                             "\nmv " + testsupport::quoted(data / "opened.tmp") + " " +
                             testsupport::quoted(data / "opened") + "\n");
        ::chmod(script.c_str(), 0755);
        return script;
    }
    void useOpener(const std::string& program) {
        data.write(GameSettings::kFileName, "url_opener = " + program + "\n");
        // reload makes the settings singleton read the file just written.
        GameSettings::getInstance()->reload();
    }
    bool waitForOpened() const {
        // The opener runs on its own after openUrlInBrowser returns, so the test polls every 10
        // ms, up to a wide deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(data / "opened")) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    testsupport::TemporaryFolder data;
    SystemUrlOpener* opener = SystemUrlOpener::sharedOpener();
};

TEST_F(UrlOpeningTest, TheOpenerGetsTheUrlAsItsOneArgumentWithoutAShell) {
    useOpener(fakeOpener());
    // The URL is packed with shell syntax. If it passed through a shell, $(touch ...) would create
    // pwned. The expected "1\n" + url shows the script received exactly one unsplit argument.
    const std::string url = "http://example.com/a?b=c&d=$(touch${IFS}" + (data / "pwned") + ")';`id`|&";
    openUrlInBrowser(url);
    ASSERT_TRUE(waitForOpened());
    EXPECT_EQ(data.read("opened"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(data / "pwned"));
    EXPECT_EQ(opener->openedUrls(), std::vector<std::string>{url});
}

TEST_F(UrlOpeningTest, ARefusedUrlStartsNothing) {
    useOpener(fakeOpener());
    // Both URLs fail isOpenableUrl, so no process starts and nothing is recorded.
    openUrlInBrowser("file:///etc/passwd");
    openUrlInBrowser("-oProxyCommand=touch");
    EXPECT_TRUE(opener->openedUrls().empty());
    // An opener started for them would have come before this one.
    const std::string after = "http://example.com/after";
    // The single recorded URL shows that the refused ones were never added to the records.
    openUrlInBrowser(after);
    ASSERT_TRUE(waitForOpened());
    EXPECT_EQ(data.read("opened"), "1\n" + after + "\n");
    EXPECT_EQ(opener->openedUrls(), std::vector<std::string>{after});
}

TEST_F(UrlOpeningTest, WithoutAnOpenerTheUrlIsOnlyRecorded) {
    useOpener("");
    // With an empty opener setting, openURL still returns true and records the URL. A program path
    // that does not exist makes it return false.
    EXPECT_TRUE(opener->openURL("https://store.example/app"));
    EXPECT_EQ(opener->openedUrls(), std::vector<std::string>{"https://store.example/app"});
    useOpener(data / "no-such-program");
    EXPECT_FALSE(opener->openURL("https://store.example/app"));
}

}  // namespace
