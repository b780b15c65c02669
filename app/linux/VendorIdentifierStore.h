#pragma once

#include <string>

// The device's vendor identifier as this platform keeps it: a random
// identifier made on first use and kept in a small file of ours beside the
// engine's user defaults, never derived from the machine.
class VendorIdentifierStore {
public:
    static constexpr const char* kFileName = "PlatformVendorIdentifier";

    // The store in the writable directory.
    VendorIdentifierStore();
    // The store in a file of the caller's choice (tests).
    explicit VendorIdentifierStore(std::string path);

    // The kept identifier. The first call reads the file; when it holds no
    // identifier (missing, damaged) a new one is made and written atomically.
    // Should the write fail, the new identifier still serves this run.
    std::string identifier();

    // A random version-4 UUID in its upper-case text form.
    static std::string makeRandomIdentifier();
    // The text is a UUID in that form (36 characters, hyphens at 8, 13, 18 and 23).
    static bool isIdentifier(const std::string& text);

private:
    std::string m_path;
    std::string m_identifier;
};
