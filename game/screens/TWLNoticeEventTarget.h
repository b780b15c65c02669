#pragma once

#include <string>

#include "game/screens/TWLDefaultPopupEventTarget.h"

namespace VRKLibrary {

// Stands in for the update, notice and maintenance popups (screens 46, 47
// and 48) until the real screens are built: the default popup with the title
// and message the notice check gave for this screen; OK closes it, and the
// screens below are told, as they are of the real popups.
class TWLNoticeEventTarget : public TWLDefaultPopupEventTarget {
public:
    TWLNoticeEventTarget();
    ~TWLNoticeEventTarget() override;

    void buildUI() override;

    // Texts given before the popup is shown take the place of the notice
    // check's for the next showing (the developer popup test gives its own).
    using TWLDefaultPopupEventTarget::setTitle;
    void setTitle(const std::string& title) { m_title = title; }
    void setMessage(const std::string& message) { m_message = message; }
    void setLink(const std::string& url) { m_link = url; }
    const std::string& getLink() const { return m_link; }

private:
    std::string m_title;
    std::string m_message;
    std::string m_link;
};

}  // namespace VRKLibrary
