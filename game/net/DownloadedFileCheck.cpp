/*
 * Decides whether a downloaded file's bytes would be accepted by the reader of its kind, choosing
 * the check from the lower-cased extension of the file name or, failing that, from whether the
 * level-file framing recognizes the name. Pictures must decode through GEImage. Data tables must
 * parse as JSON, and they are deciphered first when they do not open with '{'. Property lists must
 * parse with a dictionary root, and level files must hold whole records. Names matching none of
 * these pass unchecked.
 */
#include "game/net/DownloadedFileCheck.h"

#include <cctype>

#include "engine/core/GEImage.h"
#include "engine/platform/PropertyListReader.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/LevelFileFraming.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

// Lower-cases byte by byte through unsigned char, since std::tolower is undefined for negative
// char values; "PNG" becomes "png", so the extension tests ignore case.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Everything after the last '/', or the whole path when it has none: "art/bg.PNG" gives "bg.PNG".
std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool DownloadedFileCheck::isReadable(const std::string& relativePath, const std::string& bytes, std::string* why) {
    const std::string name = lastComponent(relativePath);
    const std::string extension = lowerCase(getFileExtension(name));
    // Writes the reason only when the caller asked for one and always yields false, so each "check
    // || refuse(...)" returns true on success without touching *why.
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
    // Only the yes-or-no answer of kindOfFile decides here; isReadableLevelFile works the kind out
    // again from the name.
    LevelFileFraming::Kind kind = LevelFileFraming::Kind::Platform;
    if (LevelFileFraming::kindOfFile(name, kind)) {
        return isReadableLevelFile(name, bytes) || refuse("the level-design file has a broken record");
    }
    return true;
}

bool DownloadedFileCheck::isDecodablePicture(const std::string& bytes) {
    // Empty bytes are refused before any decoder is made.
    if (bytes.empty()) {
        return false;
    }
    auto* image = new engine::GEImage();
    const bool decoded = image->initWithImageData(bytes.data(), static_cast<long>(bytes.size()),
                                                  engine::GEImage::kFormatOther, 0, 0, 8);
    // Released on both outcomes; only the flag outlives the image.
    image->release();
    return decoded;
}

bool DownloadedFileCheck::isReadableDataTable(const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    // A first byte of '{' marks plain JSON; any other first byte is taken as enciphered and is
    // deciphered before parsing.
    const std::string text = bytes[0] == '{' ? bytes : decryptPayload(bytes);
    JsonDocument document = JsonDocument::parse(text.c_str());
    // Reading the root may still turn it into null (a trailing comma, say).
    jsonChildCount(document.get());
    return jsonNodeKind(document.get()) != kJsonNull;
}

bool DownloadedFileCheck::isReadableLevelFile(const std::string& fileName, const std::string& bytes) {
    // Framed as the course reads it: a record the course drops for its content
    // still leaves the rest of the file readable, a cut record does not.
    LevelFileFraming::Kind kind = LevelFileFraming::Kind::Platform;
    // Its answer is ignored; isReadable calls this only for names that kindOfFile has already
    // accepted.
    LevelFileFraming::kindOfFile(fileName, kind);
    return LevelFileFraming::isFramed(kind, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool DownloadedFileCheck::isReadablePropertyList(const std::string& bytes) {
    engine::PropertyListValue root;
    std::string error;
    // A parse error and a root of another type, an array say, both count as unreadable; the error
    // text is dropped.
    return engine::PropertyListReader::parse(bytes.data(), bytes.size(), root, error) &&
           root.type == engine::PropertyListValue::Type::Dictionary;
}

}  // namespace VRKLibrary
