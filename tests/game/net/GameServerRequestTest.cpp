/*
 * Tests requests to the game server end to end against the scripted peer. The requests are built
 * with gameRequest and sent through the manager, and the test then runs frames until a listener
 * has heard back or the connection-fail popup is on the screen stack. Each test checks one thing:
 * the encrypted wire form and its common parameters, delivery to listeners in reverse order, the
 * failure policy (popups, cancelling the other requests, manual handling), the log text that tells
 * bad answers from lost connections, answer-shape checks, settings-driven addresses and time-outs,
 * and whether the game is told of a failure before the other requests are cancelled. Each check
 * reads back the peer's recorded requests, the heard log, reactions.failures or the captured
 * stdout.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "engine/extensions/GEHttpClient.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonWriter.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"

using namespace VRKLibrary;
using nettest::GameServerFixture;
using nettest::Heard;
using nettest::RecordingListener;

namespace {

// The members of a parameter object; fails the test unless every one is a string.
std::map<std::string, std::string> stringMembers(const std::string& json) {
    // A failed kind check is only an EXPECT failure, so the loop goes on and still returns every
    // member. If two members share a name, the later one's text is the one kept.
    std::map<std::string, std::string> members;
    JsonDocument document = JsonDocument::parse(json.c_str());
    EXPECT_EQ(jsonNodeKind(document.get()), 5) << json;
    for (int i = 0; i < jsonChildCount(document.get()); ++i) {
        JsonHandle* child = jsonChildAt(document.get(), i);
        EXPECT_EQ(jsonNodeKind(child), 1) << jsonNodeName(child) << " is not a string in " << json;
        members[jsonNodeName(child)] = jsonNodeText(child);
    }
    return members;
}

class GameServerRequestTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // Empty screens are registered so that any popup the services show is counted by
        // popupsShown.
        registerEmptyScreens();
    }

    // The whole peer script is replaced with a single route, and the path and answer are pasted in
    // without escaping, so both must already be valid JSON text. For example, setRoute("/a",
    // "{\"code\": 500}") gives {"routes": {"/a": {"code": 500}}}.
    void setRoute(const std::string& path, const std::string& answer) {
        peer->setScript(R"({"routes": {")" + path + R"(": )" + answer + "}}");
    }
};

TEST_F(GameServerRequestTest, TheServerTimeRequestArrivesInTheGameServersForm) {
    // Member 4711 at level 12 should come back as the strings "4711" and "12". The cc value "KR"
    // comes from the fixture's device.
    manager()->setPlayer(ServerPlayer{4711, 12, false});
    setRoute("/check/serverTime.vq", R"({"data": {"timeMillis": 1500, "nextResetTime": 2000}})");
    TWLTimeManager::getInstance()->requestServerTime();
    ASSERT_TRUE(runFramesUntil([] { return TWLTimeManager::getInstance()->isSynced(); })) << peer->errors();

    const auto received = peer->requests();
    ASSERT_EQ(received.size(), 1u);
    const auto& request = received[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/check/serverTime.vq");
    EXPECT_EQ(request.formError, "");
    // The announced length counts the NUL, which is the last byte on the wire.
    ASSERT_GE(request.body.size(), 2u);
    EXPECT_EQ(request.contentLength, static_cast<long>(request.body.size()));
    EXPECT_EQ(request.body.substr(request.body.size() - 2), std::string(" \0", 2));
    EXPECT_EQ(request.body.rfind("isEncryptedData=1&data=", 0), 0u);
    // If the parameter name appeared anywhere in the raw body, the parameters would not have been
    // encrypted.
    EXPECT_EQ(request.body.find("memberSeq"), std::string::npos) << "the parameters went in the clear";

    ASSERT_TRUE(request.hasParams);
    EXPECT_EQ(stringMembers(request.params), (std::map<std::string, std::string>{{"pid", "check/serverTime.vq"},
                                                                                 {"memberSeq", "4711"},
                                                                                 {"currentLv", "12"},
                                                                                 {"gameVer", "1.320000"},
                                                                                 {"cc", "KR"}}));
}

TEST_F(GameServerRequestTest, EveryRequestCarriesTheCommonParameters) {
    struct Case {
        const char* name;
        std::optional<ServerPlayer> me;
        int edition;
        std::vector<std::pair<std::string, std::string>> params;
        std::map<std::string, std::string> expected;
    };
    // The three cases cover: with no player, the defaults 0 and 1; with a player, a caller's
    // memberSeq 99 is kept but its currentLv 2 is replaced by the player's 30, and other
    // parameters such as petId pass through; and in edition 2 the version goes under "ver" instead
    // of "gameVer".
    const Case cases[] = {
        {"nobody logged in", std::nullopt, 1, {},
         {{"pid", "game/beforePlay.vq"}, {"memberSeq", "0"}, {"currentLv", "1"}, {"gameVer", "1.320000"},
          {"cc", "KR"}}},
        {"the caller's member number stays, its level does not", ServerPlayer{8, 30, false}, 1,
         {{"memberSeq", "99"}, {"currentLv", "2"}, {"petId", "7"}},
         {{"pid", "game/beforePlay.vq"}, {"memberSeq", "99"}, {"currentLv", "30"}, {"gameVer", "1.320000"},
          {"cc", "KR"}, {"petId", "7"}}},
        {"the other edition", ServerPlayer{8, 30, true}, 2, {},
         {{"pid", "game/beforePlay.vq"}, {"memberSeq", "8"}, {"currentLv", "30"}, {"ver", "1.320000"},
          {"cc", "KR"}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The player and edition carry over from case to case, so each case sets both; TearDown
        // puts the edition back.
        manager()->setPlayer(each.me);
        TWLAppConfig::setEdition(each.edition);
        auto request = gameRequest("game/beforePlay.vq", each.params);
        EXPECT_EQ(stringMembers(request->getParamsJson()), each.expected);

        // The body as the manager will send it.
        std::size_t length = 0;
        const std::string body = request->getPostData(length);
        // The reported length is one more than the string, which matches the NUL counted in the
        // first test.
        EXPECT_EQ(length, body.size() + 1);
        ASSERT_EQ(body.back(), ' ');
        const std::string prefix = "isEncryptedData=1&data=";
        ASSERT_EQ(body.rfind(prefix, 0), 0u);
        // The prefix is 23 characters long, and the trailing space is dropped as well. For a body
        // "isEncryptedData=1&data=X ", the cipher text taken is X, and deciphering it must give
        // exactly the parameter JSON.
        EXPECT_EQ(decryptPayload(body.substr(prefix.size(), body.size() - prefix.size() - 1)),
                  request->getParamsJson());
    }
}

// The local game server and the test peer read and write the game server's
// form through one module: it reads the bytes the game put on the wire, and
// the game reads the envelope it writes, with the data home's key on both sides.
TEST_F(GameServerRequestTest, TheSharedWireModuleReadsWhatTheGameSendsAndTheGameReadsWhatItWrites) {
    // The module is run with RUNNER_DATA_DIR set to this test's data home, so it uses the same
    // payload key as the game. Its input is written to a file in that folder and fed on stdin.
    const auto runWireModule = [this](const std::string& arguments, const std::string& input) {
        const std::string module = std::string(PROJECT_SOURCE_DIR) + "/tools/game_server_wire.py";
        return testsupport::runWithStatus("RUNNER_DATA_DIR=" + testsupport::quoted(data.path()) + " python3 " +
                                          testsupport::quoted(module) + " " + arguments + " < " +
                                          testsupport::quoted(data.write("wire-input", input)));
    };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> params;
        const char* payload;
        const char* heard;
    };
    // The expected text shows that numbers and booleans reach the listener as strings, for example
    // 30 as "30" and true as "true". The third case uses parameters longer than the key and
    // non-ASCII bytes.
    const Case cases[] = {
        {"nothing of its own", {}, "{}", "{}"},
        {"values of every kind", {{"a", "1"}},
         R"({"coin": 30, "items": [1, "2"], "shop": {"open": true}})",
         R"({"coin":"30","items":["1","2"],"shop":{"open":"true"}})"},
        {"past the key's length, not ASCII", {{"nickName", "Kim \xC3\xA9\xE4\xB8\xAD"}, {"friendId", std::string(40, 'x')}},
         "{\"name\": \"Kim \xC3\xA9\xE4\xB8\xAD\"}", "{\"name\":\"Kim \xC3\xA9\xE4\xB8\xAD\"}"},
    };
    manager()->setPlayer(ServerPlayer{4711, 12, false});
    RecordingListener listener("listener", &heard);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        heard.clear();
        // The module writes a complete envelope for the payload, which the peer then serves word
        // for word as an application/json body.
        const testsupport::CommandResult written = runWireModule("envelope 200 COMPLETE", each.payload);
        ASSERT_EQ(written.status, 0) << written.output;
        setRoute("/member/myInventoryItem.vq", R"({"kind": "raw", "contentType": "application/json", "body": ")" +
                                                   JsonWriter::escape(written.output) + R"("})");
        auto request = gameRequest("member/myInventoryItem.vq", each.params);
        const std::string params = request->getParamsJson();
        manager()->sendWithListener(std::move(request), &listener);
        ASSERT_TRUE(runUntilHeard(1)) << peer->errors();
        EXPECT_EQ(heard[0].code, 200);
        EXPECT_EQ(heard[0].dataJson, each.heard);

        const auto received = peer->requests();
        ASSERT_FALSE(received.empty());
        // The last request the peer received is fed back through the module, which must recover
        // exactly the parameter JSON the game built before sending.
        const testsupport::CommandResult read = runWireModule("read-request", received.back().body);
        EXPECT_EQ(read.status, 0) << read.output;
        EXPECT_EQ(read.output, params);
    }
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(GameServerRequestTest, SuccessfulAnswersReachTheListenersLastToFirst) {
    const std::string data = R"({"coin": 30, "name": "Kim", "items": [1, 2], "shop": {"open": true}})";
    const std::string expected = R"({"coin":"30","name":"Kim","items":["1","2"],"shop":{"open":"true"}})";
    struct Case {
        const char* code;
        const char* form;
    };
    // The code is sent both as a JSON number and as a string, and each is paired with every data
    // form; all six must reach the listeners in the same way.
    const Case cases[] = {
        {"200", "enciphered"}, {"200", "plain"}, {"200", "object"},
        {R"("200")", "enciphered"}, {R"("200")", "plain"}, {R"("200")", "object"},
    };
    RecordingListener first("first", &heard);
    RecordingListener second("second", &heard);
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.code) + " " + each.form);
        heard.clear();
        setRoute("/member/myInventoryItem.vq", std::string(R"({"code": )") + each.code + R"(, "dataForm": ")" +
                                                   each.form + R"(", "data": )" + data + "}");
        // The list is given first, then second, and the check below expects second to be told
        // first.
        manager()->send(gameRequest("member/myInventoryItem.vq"), listeners({&first, &second}));
        ASSERT_TRUE(runUntilHeard(2)) << peer->errors();
        EXPECT_EQ(heard[0].listener, "second");
        EXPECT_EQ(heard[1].listener, "first");
        for (const Heard& entry : heard) {
            EXPECT_EQ(entry.requestName, "member/myInventoryItem.vq");
            EXPECT_EQ(entry.code, 200);
            EXPECT_EQ(entry.dataJson, expected);
        }
    }
    EXPECT_EQ(popupsShown(), 0);

    // The plain text of an empty object is an empty answer, and a success.
    heard.clear();
    setRoute("/member/myInventoryItem.vq", R"({"dataText": "{}"})");
    manager()->sendWithListener(gameRequest("member/myInventoryItem.vq"), &first);
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, 200);
    EXPECT_EQ(heard[0].dataJson, "{}");
}

// Each case runs a failing request together with a second request that the peer delays by 0.2 s.
// Under the game's policy, a failure shows the popup and cancels the delayed request. With manual
// handling or notify-on-failure, the failing request's own listener is told the code instead, and
// the delayed request goes on.
TEST_F(GameServerRequestTest, FailuresFollowTheGamesPolicy) {
    struct Case {
        const char* name;
        const char* path;
        const char* answer;
        bool manual;
        bool notifyOnFailure;
        // Each shown popup follows one failure told to the game's listener.
        int popups;
        bool othersCancelled;
        int code;  // what the failing request's listener sees, or kNotTold
    };
    // This sentinel cannot be a real code, so it marks a listener that was never told anything.
    constexpr int kNotTold = -1000;
    const Case cases[] = {
        {"HTTP 404", "member/friendList.vq", R"({"status": 404})", false, false, 1, true, kNotTold},
        {"an empty body", "member/friendList.vq", R"({"kind": "raw", "body": ""})", false, false, 1, true, kNotTold},
        {"not JSON", "member/friendList.vq", R"({"kind": "raw", "body": "<html>busy</html>"})", false, false, 1,
         true, kNotTold},
        {"code 500", "member/friendList.vq", R"({"code": 500})", false, false, 1, true, kNotTold},
        {"a closed connection", "member/friendList.vq", R"({"kind": "close"})", false, false, 1, true, kNotTold},
        {"312 on the purchase path", "shop/buyCashItem.vq", R"({"code": "312"})", false, false, 1, true, kNotTold},
        {"500 on the purchase path", "shop/buyCashItem.vq", R"({"code": 500})", false, false, 1, true, kNotTold},
        {"312 elsewhere", "shop/buyStuff.vq", R"({"code": 312})", false, false, 1, true, kNotTold},
        {"sending a life", "game/sendLife.vq", R"({"code": 500})", false, true, 0, false, 500},
        {"manual handling", "game/afterPlay.vq", R"({"code": 500})", true, false, 0, false, 500},
        {"manual handling of a non-JSON body", "game/afterPlay.vq", R"({"kind": "raw", "body": "oops"})", true,
         false, 0, false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        heard.clear();
        TWLEventTargetManager::getInstance()->clearTargets();
        reactions.failures.clear();
        peer->setScript(std::string(R"({"routes": {"/)") + each.path + R"(": )" + each.answer +
                        R"(, "/member/friendInfo.vq": {"delay": 0.2}}})");
        RecordingListener failing("failing", &heard);
        RecordingListener other("other", &heard);
        auto request = gameRequest(each.path);
        request->setManualFailureHandling(each.manual);
        // Manual handling also turns notify-on-failure on, and the check below confirms the
        // request reports the combination.
        request->setNotifyOnFailure(each.notifyOnFailure || each.manual);
        EXPECT_EQ(request->isNotifyOnFailure(), each.manual || each.notifyOnFailure);
        manager()->sendWithListener(std::move(request), &failing);
        manager()->sendWithListener(gameRequest("member/friendInfo.vq"), &other);

        const auto otherTold = [&] {
            return std::any_of(heard.begin(), heard.end(),
                               [](const Heard& entry) { return entry.listener == "other"; });
        };
        // The loop waits for whichever comes first: the popup (under the policy) or the other
        // listener's answer (when nothing is cancelled).
        ASSERT_TRUE(runFramesUntil([&] { return popupsShown() > 0 || otherTold(); })) << peer->errors();
        // A cancelled request would have been answered within this time.
        runFramesFor(std::chrono::milliseconds(400));
        EXPECT_EQ(popupsShown(), each.popups);
        ASSERT_EQ(reactions.failures.size(), static_cast<std::size_t>(each.popups));
        if (each.popups > 0) {
            // The game hears the code too: a refused purchase (312) is the shop's to finish.
            EXPECT_EQ(reactions.failures[0].path, each.path);
            // A case counts as a refused purchase when its scripted answer contains 312, whether
            // as a string or a number and whatever the path; only then must the reported code be
            // kTWLHttpRequest::kPurchaseFinishedCode.
            const bool refused = std::string(each.answer).find("312") != std::string::npos;
            EXPECT_EQ(reactions.failures[0].code == TWLHttpRequest::kPurchaseFinishedCode, refused);
        }
        EXPECT_EQ(manager()->getPendingCount(), 0u);
        // If the failing listener heard several answers, the last one wins; if it heard none, the
        // sentinel stays.
        int failingCode = kNotTold;
        for (const Heard& entry : heard) {
            if (entry.listener == "failing") {
                failingCode = entry.code;
            }
        }
        EXPECT_EQ(otherTold(), !each.othersCancelled);
        EXPECT_EQ(failingCode, each.code);
    }
}

// Every failure shows the same popup, but the log tells a bad answer from a
// lost connection.
TEST_F(GameServerRequestTest, TheLogTellsABadAnswerFromALostConnection) {
    struct Case {
        const char* name;
        const char* answer;
        const char* logged;
        bool lost;
    };
    const Case cases[] = {
        {"an empty body", R"({"kind": "raw", "body": ""})",
         "a bad answer from the server, not a lost connection: it is empty", false},
        {"HTML", R"({"kind": "raw", "body": "<html>busy</html>"})",
         "a bad answer from the server, not a lost connection: no game-server answer in its 17 bytes, which begin "
         "\"<html>busy</html>\"", false},
        {"garbage", R"({"kind": "raw", "bodyBase64": "AAECA/7/"})", "in its 6 bytes, which begin \"??????\"", false},
        {"cut off", R"({"kind": "raw", "body": "{\"responseCode\": \"200\", \"responseDa"})",
         "a bad answer from the server, not a lost connection", false},
        {"no code", R"({"kind": "raw", "body": "{\"result\": 1}"})", "a bad answer from the server, not a lost connection",
         false},
        {"HTTP 503", R"({"status": 503})", "the server answered with HTTP status 503", false},
        {"a closed connection", R"({"kind": "close"})", "failed: no connection to the server", true},
        {"a reset after the head", R"({"breakOffAfter": 0, "reset": true})",
         "failed: its answer did not come whole: the connection was reset before the whole answer came", true},
        {"a close in the body", R"({"breakOffAfter": 20})",
         "failed: its answer did not come whole: the connection closed before the whole answer came", true},
        {"a close in the head", R"({"headBreakOffAfter": "Content-Type: applic"})",
         "failed: no connection to the server: the connection closed before the answer", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TWLEventTargetManager::getInstance()->clearTargets();
        peer->setScript(std::string(R"({"routes": {"/member/friendList.vq": )") + each.answer + "}}");
        // Stdout is captured from before the send until the popup appears, so the log holds
        // everything printed about this one request.
        testing::internal::CaptureStdout();
        manager()->send(gameRequest("member/friendList.vq"));
        const bool failed = runFramesUntil([&] { return popupsShown() > 0; });
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(failed) << peer->errors();
        EXPECT_NE(log.find(each.logged), std::string::npos) << log;
        // The phrase "no connection" must appear in the log exactly when the expected line
        // contains it, so bad answers never mention a lost connection.
        EXPECT_EQ(log.find("no connection") != std::string::npos,
                  std::string(each.logged).find("no connection") != std::string::npos)
            << log;
        if (each.lost) {
            // A lost connection must never be described as a bad answer either.
            EXPECT_EQ(log.find("a bad answer"), std::string::npos) << log;
        }
    }
}

// A success code over data the reader cannot use is a bad answer: the game
// never takes it for a success, and says so once.
TEST_F(GameServerRequestTest, DataThatCannotBeReadOrLacksWhatItsReaderMustReadIsABadAnswer) {
    struct Case {
        const char* name;
        const char* answer;
        bool shaped;  // the reader must find "lv" and a list under "friendList"
        const char* logged;
    };
    const Case cases[] = {
        {"an empty object", R"({"data": {}})", true, R"(lacks "lv")"},
        {"a list", R"({"data": [1, 2, 3]})", true, "cannot be read"},
        {"a list in plain text", R"({"dataText": "[1, 2, 3]"})", true, "cannot be read"},
        {"data that does not decipher", R"({"dataText": "@@not-enciphered"})", false, "cannot be read"},
        {"a list where a value is read", R"({"data": {"lv": [3], "friendList": []}})", true, R"(lacks "lv")"},
        {"a value where a list is read", R"({"data": {"lv": 3, "friendList": "none"}})", true,
         R"(lacks "friendList")"},
    };
    const AnswerShape shape = AnswerShape().value("lv").list("friendList");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case runs twice: once handed to the listener with manual handling, and once left to
        // the failure policy. Only the outcome differs, not the log line.
        for (bool manual : {true, false}) {
            SCOPED_TRACE(manual ? "manual handling" : "the game's failure policy");
            heard.clear();
            reactions.failures.clear();
            TWLEventTargetManager::getInstance()->clearTargets();
            setRoute("/member/friendList.vq", each.answer);
            RecordingListener listener("listener", &heard);
            auto request = gameRequest("member/friendList.vq");
            // The case that does not decipher runs without a shape, to show that data which cannot
            // be read fails even when no reader asked for anything.
            if (each.shaped) {
                request->setAnswerShape(shape);
            }
            request->setManualFailureHandling(manual);
            testing::internal::CaptureStdout();
            manager()->sendWithListener(std::move(request), &listener);
            const bool ended = runFramesUntil([&] { return !heard.empty() || popupsShown() > 0; });
            const std::string log = testing::internal::GetCapturedStdout();
            ASSERT_TRUE(ended) << peer->errors();
            const std::string line = std::string("a bad answer from the server: its data ") + each.logged;
            // Both counts must be 1, so the bad answer is logged exactly once and no second, more
            // general line is added.
            EXPECT_EQ(testsupport::occurrences(log, line), 1u) << log;
            EXPECT_EQ(testsupport::occurrences(log, "a bad answer"), 1u) << log;
            if (manual) {
                ASSERT_EQ(heard.size(), 1u);
                // With manual handling, the listener is told code 0 and an empty dictionary rather
                // than the unusable data.
                EXPECT_EQ(heard[0].code, 0);
                EXPECT_EQ(heard[0].dataJson, "{}") << "nothing of it to read";
            } else {
                // Under the policy, the listener hears nothing; the game's listener gets one
                // failure with code 0, and one popup is shown.
                EXPECT_TRUE(heard.empty());
                ASSERT_EQ(reactions.failures.size(), 1u);
                EXPECT_EQ(reactions.failures[0].code, 0);
                EXPECT_EQ(popupsShown(), 1);
            }
        }
    }

    // What the reader needs, in any of the forms the envelope takes, is a success.
    RecordingListener listener("listener", &heard);
    // The same data in each of the three envelope forms meets the shape, so each must arrive as a
    // success with its values turned into strings.
    for (const char* form : {"enciphered", "plain", "object"}) {
        SCOPED_TRACE(form);
        heard.clear();
        setRoute("/member/friendList.vq",
                 std::string(R"({"dataForm": ")") + form + R"(", "data": {"lv": 3, "friendList": [{"lv": 1}]}})");
        auto request = gameRequest("member/friendList.vq");
        request->setAnswerShape(shape);
        manager()->sendWithListener(std::move(request), &listener);
        ASSERT_TRUE(runUntilHeard(1));
        EXPECT_EQ(heard[0].code, 200);
        EXPECT_EQ(heard[0].dataJson, R"({"lv":"3","friendList":[{"lv":"1"}]})");
    }
}

TEST_F(GameServerRequestTest, AnEmptyAnswerFailsWithAnEmptyResponseAndNoCode) {
    // The two answers in the list are served one after the other: the first request gets the empty
    // body and the second gets code 500.
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": [{"kind": "raw", "body": ""}, {"code": 500}]}})");
    RecordingListener listener("listener", &heard);
    auto request = gameRequest("game/afterPlay.vq");
    // Manual handling lets the empty answer reach the listener as kNoResponseCode with empty data,
    // without a popup.
    request->setManualFailureHandling(true);
    manager()->sendWithListener(std::move(request), &listener);
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, VRKHttpGameServerRequest::kNoResponseCode);
    EXPECT_EQ(heard[0].dataJson, "{}");
    EXPECT_EQ(popupsShown(), 0);

    // A later ordinary failure still shows the popup.
    manager()->sendWithListener(gameRequest("game/afterPlay.vq"), &listener);
    ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == 1; }));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameServerRequestTest, TheAddressAndTimeOutsComeFromTheSettings) {
    engine::extension::GEHttpClient* client = engine::extension::GEHttpClient::getInstance();
    // These are the values the fixture's default extraSettings wrote: 5 and 10.
    EXPECT_EQ(client->getConnectTimeout(), 5);
    EXPECT_EQ(client->getReadTimeout(), 10);

    // A base URL with a path of its own and without its final '/'.
    writeSettings(peer->baseUrl() + "api", "");
    RecordingListener listener("listener", &heard);
    manager()->sendWithListener(gameRequest("check/webServerCheck.vq"), &listener);
    ASSERT_TRUE(runUntilHeard(1));
    ASSERT_EQ(peer->requests().size(), 1u);
    EXPECT_EQ(peer->requests()[0].path, "/api/check/webServerCheck.vq");
}

class ShortTimeOutTest : public GameServerRequestTest {
protected:
    // SetUp writes these settings, so the client gets 1-second connect and read time-outs before
    // any request is sent.
    std::string extraSettings() const override { return "http_connect_timeout = 1\nhttp_read_timeout = 1\n"; }
};

TEST_F(ShortTimeOutTest, AnAnswerThatComesTooLateIsAFailure) {
    // The 3-second delay is longer than the 1-second read time-out.
    setRoute("/check/serverTime.vq", R"({"delay": 3, "data": {"timeMillis": 1500, "nextResetTime": 2000}})");
    TWLTimeManager::getInstance()->requestServerTime();
    // Without the setting the answer would come, as a success, after 3 seconds.
    ASSERT_TRUE(runFramesUntil([&] { return popupsShown() == 1; }));
    EXPECT_FALSE(TWLTimeManager::getInstance()->isSynced());
}

TEST_F(GameServerRequestTest, TheGameHearsAFailureBeforeTheCancellingAndThePopupComesAfterIt) {
    RecordingListener slow("slow", &heard);
    // The first time request gets code 500 and the next one gets a valid time. The friendInfo
    // answer is held until the peer releases it, so that request is still pending when the failure
    // happens.
    peer->setScript(R"({"routes": {"/check/serverTime.vq": [{"code": 500}, )"
                    R"({"data": {"timeMillis": 86400000, "nextResetTime": 90000000}}], )"
                    R"("/member/friendInfo.vq": {"hold": "slow"}}})");
    TWLTimeManager::getInstance()->requestServerTime();
    manager()->sendWithListener(gameRequest("member/friendInfo.vq"), &slow);
    ASSERT_TRUE(runFramesUntil([] { return popupsShown() == 1; }));
    ASSERT_EQ(reactions.failures.size(), 1u);
    EXPECT_EQ(reactions.failures[0].path, "check/serverTime.vq");
    // Two pending requests, the failing time request and the held friendInfo, mean the game's
    // listener was told before the cancelling began.
    EXPECT_EQ(reactions.failures[0].pendingThen, 2u) << "the game was told before anything was cancelled";
    EXPECT_EQ(manager()->getPendingCount(), 0u) << "the popup came after the cancelling";
    // What the player does from the popup (here: ask for the time again) is
    // not swept away; the held answer to the cancelled request never arrives.
    peer->releaseAll();
    TWLTimeManager::getInstance()->requestServerTime();
    ASSERT_TRUE(runFramesUntil([] { return TWLTimeManager::getInstance()->isSynced(); }));
    EXPECT_EQ(popupsShown(), 1);
    EXPECT_TRUE(heard.empty()) << "the cancelled request is never answered";
}

}  // namespace
