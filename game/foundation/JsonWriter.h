#pragma once

#include <string>

#include "game/foundation/JsonNode.h"

// The text side of the JSON library when writing. The compact form is what the
// game server receives, byte for byte; the tab-indented form is what callers
// show or keep. UTF-8 text is written as it is; only what JSON requires is
// escaped. Main thread only.
class JsonWriter {
public:
    // A root that is not an array or object gives the empty text; its name is
    // never written. A compact root not read yet is its held text.
    static std::string writeCompact(JsonNode& root);
    static std::string writeFormatted(JsonNode& root);

    // Quote, backslash and the control bytes escaped; every valid UTF-8
    // sequence kept; a byte that starts none becomes "\u00XX".
    static std::string escape(const std::string& text);

    JsonWriter() = delete;
};
