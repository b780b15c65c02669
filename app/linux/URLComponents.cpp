/*
 * Splits a URL text into a path and an optional query after cutting off any '#' fragment.
 */
#include "app/linux/URLComponents.h"

URLComponents URLComponents::parse(const std::string& url) {
    URLComponents components;
    std::string rest = url.substr(0, url.find('#'));
    // Past "scheme://authority" comes the path.
    std::string::size_type start = 0;
    if (const auto scheme = rest.find("://"); scheme != std::string::npos) {
        start = rest.find_first_of("/?", scheme + 3);
        if (start == std::string::npos) {
            start = rest.size();
        }
    } else if (const auto colon = rest.find(':'); colon != std::string::npos && colon < rest.find_first_of("/?")) {
        // A colon before any '/' or '?' marks a bare scheme: "tel:123?x" gives path "123".
        start = colon + 1;
    }
    const auto questionMark = rest.find('?', start);
    components.path = rest.substr(start, questionMark == std::string::npos ? std::string::npos : questionMark - start);
    if (questionMark != std::string::npos) {
        components.query = rest.substr(questionMark + 1);
    }
    return components;
}
