#pragma once

#include <string>

namespace VRKLibrary {

// What the game's readers accept of the files that the file server may
// replace. A downloaded copy wins over the shipped one on every later start,
// so a copy that its reader would refuse (a picture that does not decode, a
// table that does not parse, a level file cut short) must never be stored.
class DownloadedFileCheck {
public:
    // True when the reader of the file at this relative path would accept
    // the bytes; otherwise false with the reason in *why. Files of a kind
    // that no reader here knows are accepted as they are.
    static bool isReadable(const std::string& relativePath, const std::string& bytes, std::string* why);

    // The kinds apart.
    static bool isDecodablePicture(const std::string& bytes);
    // Plain JSON (first byte '{') or enciphered, as the data tables are read.
    static bool isReadableDataTable(const std::string& bytes);
    static bool isReadableLevelFile(const std::string& fileName, const std::string& bytes);
    // An XML property list whose root is a dictionary.
    static bool isReadablePropertyList(const std::string& bytes);
};

}  // namespace VRKLibrary
