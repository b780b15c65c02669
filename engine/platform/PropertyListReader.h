#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One value of a property list as the file holds it, before it becomes
// engine containers. Dictionaries keep their keys in file order.
struct PropertyListValue {
    enum class Type { Dictionary, Array, String, Integer, Real, Boolean, Date, Data };

    Type type = Type::String;
    // String: its text. Integer and Real: the number's text form. Boolean:
    // "1" or "0". Date and Data: the raw text, unused.
    std::string text;
    // Dictionary: keys[i] names values[i]. Array: values alone.
    std::vector<std::string> keys;
    std::vector<PropertyListValue> values;
};

// Reads XML property lists with libxml2. Binary property lists are refused.
class PropertyListReader {
public:
    // Deeper nesting than this is taken as a broken or hostile file.
    static constexpr int kMaxDepth = 64;

    // Parses a whole file's bytes. On failure returns false and says why in
    // error; result is then unspecified.
    static bool parse(const char* data, std::size_t size, PropertyListValue& result, std::string& error);
};

}  // namespace engine
