/*
 * A hand test of the JSON and HTTP helpers. buildUI lays out four text items and starts the lobby
 * music. One item parses a sample JSON into a dictionary and back to text, printing it, and
 * another sends a request whose third parameter is an enciphered sample. The screen only counts
 * the answers it hears, and releaseUI stops the music before the content goes.
 */
#include "game/devscreens/T_JsonTestEventTarget.h"

#include <cstdio>
#include <memory>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/render/GEMenu.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

namespace {

constexpr const char* kLobbyMusic = "SoundBgm_LobbyBgm";
// 225 bytes encipher to 300 characters of URL-safe base64.
constexpr std::size_t kSamplePlainLength = 225;

}  // namespace

// The screen sets its own step of 1/60 passed to VRKEventTarget, and accepts touches.
T_JsonTestEventTarget::T_JsonTestEventTarget() : VRKEventTarget(1.0f / 60.0f) {
    setTouchEnabled(true);
}

T_JsonTestEventTarget::~T_JsonTestEventTarget() = default;

void T_JsonTestEventTarget::buildUI() {
    engine::GEMenu* menu = addTextMenu(this);
    const engine::GEPoint corner(0, 0);
    // All four items share the lower-left anchor at x 10, 50 points apart from y 200 down to y 50.
    addTextItem(menu, "JSON to Dict Test", this, engine::menu_selector(&T_JsonTestEventTarget::actionJsonToDict),
                engine::GEPoint(10, 200), corner);
    addTextItem(menu, "Http Test", this, engine::menu_selector(&T_JsonTestEventTarget::actionHttpTest),
                engine::GEPoint(10, 150), corner);
    addTextItem(menu, "Title Scene", this, engine::menu_selector(&T_JsonTestEventTarget::actionTitleScene),
                engine::GEPoint(10, 100), corner);
    addTextItem(menu, "Run Test", this, engine::menu_selector(&T_JsonTestEventTarget::actionRunTest),
                engine::GEPoint(10, 50), corner);
    // The screen may be the first of the process: the music's key needs the sound table.
    TWLSimpleSoundManager* sounds = TWLSimpleSoundManager::getInstance();
    sounds->ensureSoundTable(false);
    sounds->playBackgroundMusic(kLobbyMusic);
}

void T_JsonTestEventTarget::releaseUI() {
    // The music started in buildUI stops here, before the content is released.
    TWLSimpleSoundManager::getInstance()->stopBackgroundMusic();
    releaseAllObjects();
}

bool T_JsonTestEventTarget::onHttpResponse(VRKHttpRequest*) {
    ++m_answersHeard;
    return true;
}

void T_JsonTestEventTarget::actionJsonToDict(engine::GEObject*) {
    engine::GEDictionary* dictionary = VRKJsonManager::getInstance()->dictionaryFromJson(kSampleJson);
    // The converted text is kept for getLastJsonText and printed; fflush puts it out at once.
    m_lastJsonText = dictionaryToJsonText(dictionary);
    std::printf("jsonStr :: %s\n", m_lastJsonText.c_str());
    std::fflush(stdout);
}

std::string T_JsonTestEventTarget::cipherSample() {
    std::string plain;
    // The phrase is 20 characters: 11 copies make 220, short of 225, so 12 copies (240) are made
    // and cut back to 225.
    while (plain.size() < kSamplePlainLength) {
        plain += "crypto check sample ";
    }
    plain.resize(kSamplePlainLength);
    return encryptPayload(plain);
}

void T_JsonTestEventTarget::actionHttpTest(engine::GEObject*) {
    // The request is built here and its ownership passes to the manager on sending; this screen is
    // the listener.
    auto request = std::make_unique<TWLHttpRequest>();
    request->setManualFailureHandling(false);
    engine::GEDictionary* params = engine::GEDictionary::create();
    params->setObject(engine::GEString::create("test"), "key1");
    params->setObject(engine::GEString::create("test3"), "key2");
    params->setObject(engine::GEString::create(cipherSample()), "key3");
    // The request carries three parameters: two fixed texts and the enciphered sample under
    // "key3".
    request->setRequest(kCryptoCheckPath, params);
    TWLHttpRequestManager::getInstance()->sendWithListener(std::move(request), this);
}

void T_JsonTestEventTarget::actionTitleScene(engine::GEObject*) {
    // Replaces the shown screens with the developer title, fading for kTitleFadeSeconds.
    replaceShownScreensWithTransition(ScreenId::kDeveloperTitle, kTitleFadeSeconds);
}

void T_JsonTestEventTarget::actionRunTest(engine::GEObject*) {}

}  // namespace VRKLibrary
