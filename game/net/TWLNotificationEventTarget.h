#pragma once

#include <string>

#include "engine/extensions/GEScrollViewDelegate.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// An older notice popup kept for the popup test scene; never registered as
// a screen. It only holds its texts and flags.
class TWLNotificationEventTarget : public BlankET, public engine::extension::GEScrollViewDelegate {
public:
    void setTitle(const std::string& title) { m_title = title; }
    void setMessage(const std::string& message) { m_message = message; }
    void setImageLink(const std::string& link) { m_imageLink = link; }
    // Also records whether there is a button link at all.
    void setButtonLink(const std::string& link) {
        m_buttonLink = link;
        m_hasButtonLink = !link.empty();
    }
    void setFlag(bool flag) { m_flag = flag; }

    const std::string& getTitle() const { return m_title; }
    const std::string& getMessage() const { return m_message; }
    const std::string& getImageLink() const { return m_imageLink; }
    bool hasButtonLink() const { return m_hasButtonLink; }
    bool getFlag() const { return m_flag; }

private:
    std::string m_title;
    std::string m_message;
    std::string m_imageLink;
    std::string m_buttonLink;
    bool m_hasButtonLink = false;
    bool m_flag = false;
};

}  // namespace VRKLibrary
