#pragma once

namespace engine {

// Nodes that show a text the caller can set and read back (UTF-8).
class GELabelProtocol {
public:
    virtual ~GELabelProtocol() = default;
    virtual void setString(const char* text) = 0;
    virtual const char* getString() = 0;
};

}  // namespace engine
