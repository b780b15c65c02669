/*
 * Free functions over the popup and the system opener; the delegate is set only when
 * showSimpleWebView returns a popup.
 */
#include "game/foundation/WebViewBridge.h"

#include "game/foundation/SystemUrlOpener.h"
#include "game/foundation/VRKSimpleWebViewiOS.h"

void openSimpleWebView(std::string url, engine::VRKSimpleWebViewDelegate* delegate) {
    if (VRKSimpleWebViewiOS* popup = VRKSimpleWebViewiOS::showSimpleWebView(url)) {
        popup->setDelegate(delegate);
    }
}

void openUrlInBrowser(std::string url) {
    SystemUrlOpener::sharedOpener()->openURL(url);
}
