#pragma once

#include <string>

#include "engine/extensions/GEScrollViewDelegate.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// An older update popup kept for the popup test scene; never registered as
// a screen. It only holds its texts.
class TWLUpdateEventTarget : public BlankET, public engine::extension::GEScrollViewDelegate {
public:
    void setTitle(const std::string& title) { m_title = title; }
    void setMessage(const std::string& message) { m_message = message; }
    void setLink(const std::string& link) { m_link = link; }

    const std::string& getTitle() const { return m_title; }
    const std::string& getMessage() const { return m_message; }
    const std::string& getLink() const { return m_link; }

private:
    std::string m_title;
    std::string m_message;
    std::string m_link;
};

}  // namespace VRKLibrary
