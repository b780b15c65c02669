#pragma once

#include <optional>
#include <string>

// The parts of a URL that the application delegate reads: the path and the
// query (absent when the URL has no "?").
struct URLComponents {
    std::string path;
    std::optional<std::string> query;

    static URLComponents parse(const std::string& url);
};
