// Server answers, data tables and revision documents reach the JSON reader from
// outside: any text must read, convert and write without a crash, keep no
// node once released, and write only valid UTF-8 in escaped strings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/JsonLeakGuard.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonWriter.h"
#include "game/foundation/VRKJsonManager.h"

namespace {

bool isValidUtf8WithoutControls(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20) {
            return false;
        }
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (byte >= 0x80 && (byte < 0xC2 || byte > 0xF4)) {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

void walk(JsonHandle* node) {
    // A document the reader took reads whole: no container of it turns null.
    const int kindBefore = jsonNodeKind(node);
    jsonChildCount(node);
    if (jsonNodeKind(node) != kindBefore) {
        std::abort();
    }
    jsonNodeName(node);
    const std::string text = jsonNodeText(node);
    jsonNodeInt(node);
    if (jsonNodeKind(node) == kJsonString && !isValidUtf8WithoutControls(JsonWriter::escape(text))) {
        std::abort();
    }
    for (JsonHandle** slot = jsonBegin(node); slot != jsonEnd(node); ++slot) {
        walk(*slot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused document is logged; keep the fuzzer's output readable.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    VRKLibrary::VRKJsonManager* manager = VRKLibrary::VRKJsonManager::getInstance();
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        JsonDocument document = JsonDocument::parse(text.c_str());
        // The compact form of unread text first, then every level read.
        JsonDocument held = JsonDocument::parse(jsonWriteCompact(document.get()));
        walk(held.get());
        walk(document.get());
        jsonWriteFormatted(document.get());
        JsonDocument written = JsonDocument::parse(jsonWriteCompact(document.get()));
        walk(written.get());
        manager->arrayFromJson(document.get());

        VRKLibrary::RecordMap record;
        manager->parseObjectToStringMap(record, text);
        manager->fillStringMap(document.get(), record);
        dictionaryToJsonText(manager->dictionaryFromJson(text));
    }
    return 0;
}
