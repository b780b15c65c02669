#include "game/net/DownloadedFileCheck.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/platform/GEImage.h"
#include "engine/platform/PropertyListReader.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

// One field of a level-design record: a fixed number of bytes, or an int16
// count followed by that many elements of a fixed size.
struct RecordField {
    bool counted;
    std::size_t size;
};

constexpr RecordField fixed(std::size_t size) {
    return {false, size};
}
constexpr RecordField counted(std::size_t elementSize) {
    return {true, elementSize};
}

// Every record lies whole inside the file, with no count below 0 and nothing
// left over at the end.
bool isFramed(const std::string& bytes, std::initializer_list<RecordField> record) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        for (const RecordField& field : record) {
            std::size_t length = field.size;
            if (field.counted) {
                if (bytes.size() - offset < 2) {
                    return false;
                }
                const auto count = static_cast<std::int16_t>(data[offset] | data[offset + 1] << 8);
                offset += 2;
                if (count < 0) {
                    return false;
                }
                length = static_cast<std::size_t>(count) * field.size;
            }
            if (bytes.size() - offset < length) {
                return false;
            }
            offset += length;
        }
    }
    return true;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool DownloadedFileCheck::isReadable(const std::string& relativePath, const std::string& bytes, std::string* why) {
    const std::string name = lastComponent(relativePath);
    const std::string extension = lowerCase(getFileExtension(name));
    const auto refuse = [why](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    if (extension == "png" || extension == "jpg" || extension == "jpeg") {
        return isDecodablePicture(bytes) || refuse("the picture does not decode");
    }
    if (extension == "vkj") {
        return isReadableDataTable(bytes) || refuse("the data table is not JSON, plain or enciphered");
    }
    if (extension == "plist") {
        return isReadablePropertyList(bytes) || refuse("the property list cannot be read");
    }
    if (name == "PlatformData.txt" || name == "GondolaData.txt" || name == "JellyData.txt" ||
        name == "GroupData.txt") {
        return isReadableLevelFile(name, bytes) || refuse("the level-design file has a broken record");
    }
    return true;
}

bool DownloadedFileCheck::isDecodablePicture(const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    auto* image = new engine::GEImage();
    const bool decoded = image->initWithImageData(bytes.data(), static_cast<long>(bytes.size()),
                                                  engine::GEImage::kFormatOther, 0, 0, 8);
    image->release();
    return decoded;
}

bool DownloadedFileCheck::isReadableDataTable(const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    const std::string text = bytes[0] == '{' ? bytes : decryptPayload(bytes);
    JsonDocument document = JsonDocument::parse(text.c_str());
    // Reading the root may still turn it into null (a trailing comma, say).
    jsonChildCount(document.get());
    return jsonNodeKind(document.get()) != kJsonNull;
}

bool DownloadedFileCheck::isReadableLevelFile(const std::string& fileName, const std::string& bytes) {
    if (fileName == "JellyData.txt") {
        // id, heights, spare, kind codes
        return isFramed(bytes, {fixed(2), counted(1), counted(1), counted(1)});
    }
    if (fileName == "GroupData.txt") {
        // id, spare, entries of 4 bytes
        return isFramed(bytes, {fixed(2), counted(1), counted(4)});
    }
    // Patterns (and the gondola table in their format): id, allJellies,
    // layout, aux bytes, jelly-layout ids.
    return isFramed(bytes, {fixed(2), fixed(1), counted(1), counted(1), counted(2)});
}

bool DownloadedFileCheck::isReadablePropertyList(const std::string& bytes) {
    engine::PropertyListValue root;
    std::string error;
    return engine::PropertyListReader::parse(bytes.data(), bytes.size(), root, error) &&
           root.type == engine::PropertyListValue::Type::Dictionary;
}

}  // namespace VRKLibrary
