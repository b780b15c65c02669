/*
 * Exercises the settings singleton, which reads a key = value file from the data home, lets
 * environment variables override it, and checks each value. Payload keys must have the right
 * length and plain characters, server addresses and the watched host must be well formed, and
 * time-outs must lie in range, with refused values falling back to defaults. The tests also check
 * what reload logs to standard output. SetUp points the data home at a fresh folder and reloads,
 * so defaults are taken with no file present. Each test writes the file and calls reload again,
 * except that isSet consults the environment when it is called.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"

using testsupport::TemporaryFolder;

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformDirectories::setDataHome(data.path());
        // Reloading here drops whatever a previous test's file left in the singleton before the
        // default keys are recorded.
        GameSettings::getInstance()->reload();
        defaultPayloadKey = GameSettings::getInstance()->payloadKey();
        defaultTagKey = GameSettings::getInstance()->tagKey();
    }
    void TearDown() override {
        ::unsetenv("RUNNER_PAYLOAD_KEY");
        ::unsetenv("RUNNER_DEBUG_PAYLOADS");
        // Only these two variables are unset here; RUNNER_GAME_SERVER_URL is cleared inside the
        // test that sets it.
        testsupport::forgetGameFilesAndStores();
    }

    // Reloads and returns what was logged meanwhile.
    static std::string reloadLogged() {
        // reload writes its messages to standard output, so they are captured around it.
        testing::internal::CaptureStdout();
        GameSettings::getInstance()->reload();
        return testing::internal::GetCapturedStdout();
    }

    TemporaryFolder data;
    std::string defaultPayloadKey;
    std::string defaultTagKey;
};

TEST_F(GameSettingsTest, DefaultsHaveTheKeysLengths) {
    EXPECT_EQ(defaultPayloadKey.size(), GameSettings::kPayloadKeyLength);
    EXPECT_EQ(defaultTagKey.size(), GameSettings::kTagKeyLength);
    // Guards against the tag key being just the first 15 characters of the payload key.
    EXPECT_NE(defaultPayloadKey.substr(0, 15), defaultTagKey);
    EXPECT_FALSE(GameSettings::getInstance()->debugPayloads());
}

// A settings file that is there but cannot be read says so, once per
// reading: a configured server silently becoming offline play would puzzle.
TEST_F(GameSettingsTest, ASettingsFileThatCannotBeReadIsLoggedOnce) {
    const std::string path = data.path() + "/" + GameSettings::kFileName;
    // A missing file gives the defaults silently, while a folder at the path gives exactly one
    // line naming the path, the reason, and that no game server is used.
    EXPECT_EQ(reloadLogged(), "");  // no file at all: defaults, without a word
    std::filesystem::create_directory(path);
    std::string log = reloadLogged();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path + " is there but cannot be read (a folder)"), std::string::npos) << log;
    EXPECT_NE(log.find("no game server is used"), std::string::npos) << log;
    EXPECT_FALSE(GameSettings::getInstance()->isSet(GameSettings::kGameServerUrlName));

    std::filesystem::remove(path);
    // The link points at its own name, so opening it fails with the system's symbolic link loop
    // message, again logged as one line.
    ASSERT_EQ(::symlink(GameSettings::kFileName, path.c_str()), 0);  // a link to itself
    log = reloadLogged();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("cannot be read (Too many levels of symbolic links)"), std::string::npos) << log;
}

TEST_F(GameSettingsTest, TheFileIsReadAndTheEnvironmentWins) {
    // The file exercises the parser: comment and blank lines are skipped, CR line ends and spaces
    // around key and value are dropped, and a line splits at its first '=', so later '#' and '='
    // belong to the value.
    data.write(GameSettings::kFileName,
               "# comment = not a setting\r\n"
               "\n"
               "  payload_key =  key#with=signs-and-25-ch  \r\n"
               "debug_payloads = Yes\n"
               "server_url=http://127.0.0.1:1/\n");
    GameSettings* settings = GameSettings::getInstance();
    settings->reload();
    // "key#with=signs-and-25-ch" is 24 characters and is refused, while the 25-character key
    // written next is taken.
    EXPECT_EQ(settings->payloadKey(), defaultPayloadKey);  // 24 characters: refused
    EXPECT_EQ(settings->value("server_url"), "http://127.0.0.1:1/");
    EXPECT_EQ(settings->value("# comment"), "");
    EXPECT_EQ(settings->value("missing", "fallback"), "fallback");
    // "Yes" counts as true for debug_payloads.
    EXPECT_TRUE(settings->debugPayloads());

    data.write(GameSettings::kFileName, "payload_key = key#with=signs-and-25-chs\n");
    settings->reload();
    EXPECT_EQ(settings->payloadKey(), "key#with=signs-and-25-chs");

    ::setenv("RUNNER_PAYLOAD_KEY", "from-the-environment-25ch", 1);
    ::setenv("RUNNER_DEBUG_PAYLOADS", "0", 1);
    // Environment values win over the file, "0" turns debug off, and the tag key is left
    // unchanged.
    settings->reload();
    EXPECT_EQ(settings->payloadKey(), "from-the-environment-25ch");
    EXPECT_FALSE(settings->debugPayloads());
    EXPECT_EQ(settings->tagKey(), defaultTagKey);
}

TEST_F(GameSettingsTest, ASettingIsSetOnlyWhenTheFileOrTheEnvironmentGivesAValue) {
    GameSettings* settings = GameSettings::getInstance();
    data.write(GameSettings::kFileName, "notice_server_url = http://notice.example/\nfile_server_url =\n");
    settings->reload();
    EXPECT_TRUE(settings->isSet(GameSettings::kNoticeServerUrlName));
    // An empty value counts as not set, and a setting absent from the file still yields its
    // default address.
    EXPECT_FALSE(settings->isSet(GameSettings::kFileServerUrlName)) << "an empty value names nothing";
    EXPECT_FALSE(settings->isSet(GameSettings::kGameServerUrlName));
    EXPECT_EQ(settings->gameServerUrl().rfind("http://", 0), 0u) << "the address itself keeps its default";
    ::setenv("RUNNER_GAME_SERVER_URL", "http://game.example/", 1);
    // isSet sees the environment variable without a reload.
    EXPECT_TRUE(settings->isSet(GameSettings::kGameServerUrlName));
    ::unsetenv("RUNNER_GAME_SERVER_URL");
}

TEST_F(GameSettingsTest, AKeyOfTheWrongFormFallsBackWithoutBeingLogged) {
    // The keys are too short, too long, have a tab inside, and have non-ASCII bytes; each is
    // refused, and the log names the setting but shows neither the wrong key nor the default.
    const std::string wrongKeys[] = {"too-short", "this-one-is-longer-than-25-characters", "tab\tinside-25-characterss",
                                     "caf\xC3\xA9-non-ascii-25-charss"};
    for (const std::string& wrong : wrongKeys) {
        SCOPED_TRACE(wrong);
        ::setenv("RUNNER_PAYLOAD_KEY", wrong.c_str(), 1);
        const std::string logged = reloadLogged();
        EXPECT_EQ(GameSettings::getInstance()->payloadKey(), defaultPayloadKey);
        EXPECT_NE(logged.find("payload_key"), std::string::npos);
        EXPECT_EQ(logged.find(wrong), std::string::npos);
        EXPECT_EQ(logged.find(defaultPayloadKey), std::string::npos);
    }

    data.write(GameSettings::kFileName, "no equals sign here\n");
    ::unsetenv("RUNNER_PAYLOAD_KEY");
    // A line without '=' is reported by its line number.
    EXPECT_NE(reloadLogged().find("line 1"), std::string::npos);
}

TEST_F(GameSettingsTest, TheFileAndModuleServersAndTheWatchedHost) {
    GameSettings* settings = GameSettings::getInstance();
    data.write(GameSettings::kFileName,
               "game_server_url = http://game.example:8080/api/\n"
               "file_list_server_url = http://notice.example\n"
               "file_server_url = http://files.example:81/static/\n"
               "module_server_url = http://modules.example:9000/\n");
    settings->reload();
    // The file list address gains a trailing slash, the file server address is kept as written,
    // and the module address loses its slash. Without reachability_host, the watched host is the
    // game server's host and port.
    EXPECT_EQ(settings->fileListServerUrl(), "http://notice.example/");
    EXPECT_EQ(settings->fileServerUrl(), "http://files.example:81/static/");
    EXPECT_EQ(settings->moduleServerUrl(), "http://modules.example:9000");
    EXPECT_EQ(settings->reachabilityHost(), "game.example:8080");

    struct HostCase {
        const char* setting;
        const char* expected;
    };
    const HostCase hosts[] = {
        {"watch.example", "watch.example"},
        {"127.0.0.1:7", "127.0.0.1:7"},
        {"watch.example:0", "game.example:8080"},
        {"watch.example:65536", "game.example:8080"},
        {"watch.example:", "game.example:8080"},
        {"watch.example:+80", "game.example:8080"},
        {"-oProxy=x", "game.example:8080"},
        {"watch example", "game.example:8080"},
        {"http://watch.example/", "game.example:8080"},
    };
    // Accepted hosts are a plain name or address with an optional port from 1 to 65535. An
    // out-of-range, empty or signed port, a leading '-', a space, or a full address with scheme is
    // refused and logged, and the game server's host is used instead.
    for (const HostCase& host : hosts) {
        SCOPED_TRACE(host.setting);
        data.write(GameSettings::kFileName, std::string("game_server_url = http://game.example:8080/api/\n"
                                                        "reachability_host = ") +
                                                host.setting + "\n");
        const std::string logged = reloadLogged();
        EXPECT_EQ(settings->reachabilityHost(), host.expected);
        EXPECT_EQ(logged.find("reachability_host") == std::string::npos,
                  std::string(host.setting) == host.expected);
    }

    data.write(GameSettings::kFileName, "file_server_url = files.example/\nmodule_server_url = x\n");
    const std::string logged = reloadLogged();
    // A refused file server address falls back to the game server address, and a refused module
    // address to the same one without its trailing slash; both are logged.
    EXPECT_EQ(settings->fileServerUrl(), settings->gameServerUrl());
    EXPECT_EQ(settings->moduleServerUrl() + "/", settings->gameServerUrl());
    EXPECT_NE(logged.find("file_server_url"), std::string::npos);
    EXPECT_NE(logged.find("module_server_url"), std::string::npos);
}

TEST_F(GameSettingsTest, TheServerAddressAndTimeOutsTakeOnlyUsableValues) {
    GameSettings* settings = GameSettings::getInstance();
    const std::string defaultUrl = settings->gameServerUrl();
    // The default is an http address ending in '/', and both time-outs default to 20.
    EXPECT_EQ(defaultUrl.rfind("http://", 0), 0u);
    EXPECT_EQ(defaultUrl.back(), '/');
    EXPECT_EQ(settings->connectTimeout(), 20);
    EXPECT_EQ(settings->readTimeout(), 20);

    struct UrlCase {
        const char* setting;
        std::string expected;  // empty: refused, the default is used
    };
    // Accepted addresses use http or https with a non-empty host and an optional port, and a '/'
    // is added when missing. Other schemes, no host, no scheme, spaces and queries are refused and
    // logged under the setting's name.
    const UrlCase urls[] = {
        {"http://game.example:8080/api/", "http://game.example:8080/api/"},
        {"http://127.0.0.1:9", "http://127.0.0.1:9/"},
        {"https://game.example/", "https://game.example/"},
        {"https://game.example:8443", "https://game.example:8443/"},
        {"https:///path/", ""},
        {"httpx://game.example/", ""},
        {"ftp://game.example/", ""},
        {"http://", ""},
        {"http:///path/", ""},
        {"game.example/", ""},
        {"http://game.example/a b/", ""},
        {"http://game.example/?q=1", ""},
    };
    using UrlGetter = const std::string& (GameSettings::*)() const;
    const std::pair<const char*, UrlGetter> names[] = {
        {GameSettings::kGameServerUrlName, &GameSettings::gameServerUrl},
        {GameSettings::kNoticeServerUrlName, &GameSettings::noticeServerUrl},
        {GameSettings::kNoticeStorageUrlName, &GameSettings::noticeStorageUrl},
        {GameSettings::kPushServerUrlName, &GameSettings::pushServerUrl},
    };
    for (const auto& [name, getter] : names) {
        for (const UrlCase& url : urls) {
            SCOPED_TRACE(std::string(name) + " = " + url.setting);
            data.write(GameSettings::kFileName, std::string(name) + " = " + url.setting + "\n");
            const std::string logged = reloadLogged();
            EXPECT_EQ((settings->*getter)(), url.expected.empty() ? defaultUrl : url.expected);
            EXPECT_EQ(logged.find(name) != std::string::npos, url.expected.empty());
            // Each address is a setting of its own.
            for (const auto& other : names) {
                // Setting one address must leave the other three at the default.
                if (other.second != getter) {
                    EXPECT_EQ((settings->*other.second)(), defaultUrl);
                }
            }
        }
    }

    struct TimeoutCase {
        const char* setting;
        int expected;
    };
    // Only whole numbers from 1 to 600 are taken; 0, 601, negatives, trailing text or an empty
    // value give 20, while the read time-out of 7 on the next line is unaffected.
    const TimeoutCase timeouts[] = {{"1", 1}, {"600", 600}, {"0", 20}, {"601", 20}, {"-3", 20}, {"2s", 20}, {"", 20}};
    for (const TimeoutCase& timeout : timeouts) {
        SCOPED_TRACE(timeout.setting);
        data.write(GameSettings::kFileName, std::string("http_connect_timeout = ") + timeout.setting +
                                                "\nhttp_read_timeout = 7\n");
        settings->reload();
        EXPECT_EQ(settings->connectTimeout(), timeout.expected);
        EXPECT_EQ(settings->readTimeout(), 7);
    }
}

}  // namespace
