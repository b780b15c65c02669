#pragma once

namespace engine {

// Told when the web-view popup's close button was pressed.
class VRKSimpleWebViewDelegate {
public:
    virtual ~VRKSimpleWebViewDelegate() = default;
    virtual void onWebViewClosed() = 0;
};

}  // namespace engine
