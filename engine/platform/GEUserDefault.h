#pragma once

#include <string>

namespace engine {

// The persistent key/value store: "UserDefault.xml" in the writable directory,
// read once into memory and written back whole by flush(). Every value is kept
// as text. Keys must be XML element names (letters, digits, "_", "-", "."; not
// starting with a digit); other keys are refused. Main thread only.
class GEUserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";
    static constexpr const char* kRootName = "userDefaultRoot";

    // The shared store, reading the file on first use and re-creating it when
    // it went missing. A file in any encoding libxml2 detects is read; one
    // that holds nothing readable, or cannot be opened at all, is kept beside
    // it as "UserDefault.xml.unreadable-N" and an empty store starts. A damaged
    // file is read as far as it goes, its bytes kept as
    // "UserDefault.xml.damaged-N" before anything is written over it. Never
    // null: a store whose file can be neither read nor set aside keeps its
    // defaults and refuses to flush (said once).
    static GEUserDefault* sharedUserDefault();
    // Flushes when anything changed since the last flush, then forgets the
    // store; the next accessor call reads the file again.
    static void purgeSharedUserDefault();

    static const std::string& getXMLFilePath();
    // Anything is at the store's path, even what cannot be opened.
    static bool isXMLFileExist();

    // The stored value, or the default when the key has no element.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    // Change the store in memory only. A key that is not an XML name, or a value
    // that XML cannot carry (invalid UTF-8, control characters), is refused with
    // a logged error.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the whole store through a temporary file and a rename, so the
    // file on disk is always a complete one. False, with a logged error, when
    // nothing could be written.
    bool flush();

    GEUserDefault(const GEUserDefault&) = delete;
    GEUserDefault& operator=(const GEUserDefault&) = delete;

private:
    GEUserDefault() = default;
    ~GEUserDefault() = default;

    static void initXMLFilePath();
    static bool createXMLFile();
    static void setValueForKey(const char* key, const std::string& value);
};

}  // namespace engine
