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
    setTitle(m_title.empty() ? content.title.c_str() : m_title.c_str());
    setDescription(m_message.empty() ? content.message.c_str() : m_message.c_str());
}

}  // namespace VRKLibrary
