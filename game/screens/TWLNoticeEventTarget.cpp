#include "game/screens/TWLNoticeEventTarget.h"

#include "game/net/TWLGameServerHooks.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

TWLNoticeEventTarget::TWLNoticeEventTarget() {
    setTouchEnabled(true);
}

TWLNoticeEventTarget::~TWLNoticeEventTarget() = default;

void TWLNoticeEventTarget::buildUI() {
    TWLDefaultPopupEventTarget::buildUI();
    const TWLNoticePopupContent content =
        TWLHttpRequestManager::getInstance()->getGameHooks()->getNoticePopup(targetId);
    setTitle(content.title.c_str());
    setDescription(content.message.c_str());
}

}  // namespace VRKLibrary
