#pragma once

#include <cstdint>
#include <map>
#include <string>

// The platform's own user defaults beside the engine's store: typed values
// (integers, doubles, texts) under text keys, kept in a small file of ours
// next to "UserDefault.xml" and written whole and atomically by synchronize.
// Values read back converted to the asked kind: a double read as an integer
// gives its integer part, a text read as a number its leading number.
// Main thread only.
class NSUserDefaults {
public:
    static constexpr const char* kFileName = "PlatformUserDefaults.txt";
    // A larger file is not ours: it is kept aside and the defaults start empty.
    // So is one that cannot be read; damaged lines are left out and the file's
    // bytes kept beside it ("PlatformUserDefaults.txt.damaged-N").
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    // The shared defaults, read from the file on first use.
    static NSUserDefaults* standardUserDefaults();
    // Synchronizes unsaved changes, then forgets the shared defaults; the next
    // standardUserDefaults reads the file again (from the current data home).
    static void resetStandardUserDefaults();

    // Whether anything is stored under the key.
    bool hasObjectForKey(const std::string& key) const;
    // 0, 0.0 or the empty text when nothing is stored.
    int integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key) const;

    // Change the defaults in memory until synchronize. An empty key is refused.
    void setInteger(int value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setObject(const std::string& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Writes every value to the file now; false, logged, when it failed.
    bool synchronize();

    // The file's text for a set of values, and the values of a file's text.
    // Lines that cannot be read are left out and counted in *badLines.
    enum class Kind { Integer, Double, Text };
    struct Value {
        Kind kind = Kind::Text;
        std::int64_t integer = 0;
        double number = 0.0;
        std::string text;
    };
    using Values = std::map<std::string, Value>;
    static std::string serialize(const Values& values);
    static Values parse(const std::string& text, int* badLines);

    NSUserDefaults(const NSUserDefaults&) = delete;
    NSUserDefaults& operator=(const NSUserDefaults&) = delete;

private:
    NSUserDefaults() = default;

    static std::string filePath();
    void load();
    void store(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    std::string m_path;
    Values m_values;
    bool m_dirty = false;
    // The file is there but could be neither read nor set aside: never written over.
    bool m_saveRefused = false;
};
