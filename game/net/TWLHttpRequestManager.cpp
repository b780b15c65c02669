/*
 * Gives the engine HTTP client its time-outs when the manager is created, and runs the offline
 * fake server. startProcessing makes a processor, hands it to FakeServer, starts the server and
 * schedules a repeating poll. stopProcessing unschedules the poll and stops the server, failing
 * the records it had not answered; the destructor and purgeInstance stop it without failing
 * anything. Fake-server records take their final score from the game's listener.
 */
#include "game/net/TWLHttpRequestManager.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETimer.h"
#include "engine/extensions/GEHttpClient.h"
#include "game/foundation/GameSettings.h"
#include "game/net/FakeServer.h"
#include "game/net/VRKSpriteFromUrlNode.h"

namespace VRKLibrary {

TWLHttpRequestManager::TWLHttpRequestManager() {
    GameSettings* settings = GameSettings::getInstance();
    engine::extension::GEHttpClient* client = engine::extension::GEHttpClient::getInstance();
    client->setConnectTimeout(settings->connectTimeout());
    client->setReadTimeout(settings->readTimeout());
}

TWLHttpRequestManager::~TWLHttpRequestManager() {
    // Pictures made later must not send through a manager that is gone.
    if (VRKSpriteFromUrlNode::requestManager == this) {
        VRKSpriteFromUrlNode::requestManager = nullptr;
    }
    endFakeServer(false);
}

void TWLHttpRequestManager::startProcessing() {
    // A second start while one is running does nothing, so there is never a second processor or
    // poll.
    if (m_pProcessor) {
        return;
    }
    m_pProcessor = std::make_unique<TWLHttpFakeServerProcessor>();
    // The processor is handed over before the server starts.
    FakeServer::setProcessor(m_pProcessor.get());
    FakeServer::start();
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleSelector(
        engine::schedule_selector(&VRKHttpRequestManager::pollFakeServer), this, kFakeServerPollInterval, false,
        engine::GETimer::kRepeatForever, 0.0f);
}

void TWLHttpRequestManager::stopProcessing() {
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        engine::schedule_selector(&VRKHttpRequestManager::pollFakeServer), this);
    endFakeServer(true);
}

void TWLHttpRequestManager::endFakeServer(bool failUnanswered) {
    if (!m_pProcessor) {
        return;
    }
    // The server is stopped before the processor it was handed is reset, and its unanswered
    // records are collected first.
    const auto unanswered = FakeServer::stop();
    m_pProcessor.reset();
    if (failUnanswered) {
        // Only stopProcessing passes true; the destructor and purgeInstance drop the records.
        failUnansweredRecords(unanswered);
    }
}

void TWLHttpRequestManager::takeFakeServerSnapshot(FakeServerRecord* record) {
    // getGameServerListener falls back to the quiet listener, so this call always has a target.
    record->finalScore = getGameServerListener()->getFinalScore();
}

void TWLHttpRequestManager::purgeInstance() {
    TWLHttpRequestManager* manager = existingInstance();
    if (manager == nullptr) {
        return;
    }
    // The fake server holds the manager as its completion target.
    manager->endFakeServer(false);
    // Removes the poll and anything else scheduled for the manager before it is released.
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(manager);
    manager->release();
}

}  // namespace VRKLibrary
