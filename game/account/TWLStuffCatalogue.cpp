/*
 * Sends the shop's two catalogue requests to the game server. The virtual members of the default
 * catalogue forward to the static senders. Those build the request through sendListRequest and
 * hand it to the request manager with the caller's listeners.
 */
#include "game/account/TWLStuffCatalogue.h"

#include "engine/core/GEDictionary.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

namespace {

// Each list request goes with an empty parameter dictionary, so only the path tells the lists
// apart. The shape names the list the answer must hold.
void sendListRequest(const char* path, const AnswerShape& shape, std::unique_ptr<VRKHttpListenerList> listeners) {
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(path, engine::GEDictionary::create());
    request->setAnswerShape(shape);
    TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

}  // namespace

void TWLStuffCatalogue::requestStuffList(std::unique_ptr<VRKHttpListenerList> listeners) {
    sendStuffListRequest(std::move(listeners));
}

void TWLStuffCatalogue::requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners) {
    sendCashItemListRequest(std::move(listeners));
}

// Compares with the real-money path only, so a stuff list answer gives false.
bool TWLStuffCatalogue::isCashItemListPath(const std::string& path) {
    return path == kCashItemListPath;
}

void TWLStuffCatalogue::sendStuffListRequest(std::unique_ptr<VRKHttpListenerList> listeners) {
    sendListRequest(kStuffListPath, stuffListShape(), std::move(listeners));
}

void TWLStuffCatalogue::sendCashItemListRequest(std::unique_ptr<VRKHttpListenerList> listeners) {
    sendListRequest(kCashItemListPath, cashItemListShape(), std::move(listeners));
}

}  // namespace VRKLibrary
