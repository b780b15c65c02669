#pragma once

#include <map>
#include <string>

namespace VRKLibrary {

// Turns small animation codes into the names under which the animation
// manager keeps the frame animations of a character or pet: a format with
// one "%s" per code, filled with the resource name in use. Resolved names
// are cached until the name (or, in subclasses, the size) changes.
class VRKAniNameContainer {
public:
    VRKAniNameContainer();
    virtual ~VRKAniNameContainer();

    // An empty name means the default name. The same name again changes nothing.
    virtual void setName(const char* name);
    // Also applied to the current name when that is empty.
    virtual void setDefaultName(const char* name);
    virtual void buildFormats() = 0;
    // The format with the name in use in place of its "%s".
    virtual std::string formatName(const std::string& format);
    // Answers whether the change may go ahead.
    virtual bool beforeNameChange(const char* newName);
    virtual void afterNameChange();

    void setFormat(int code, const char* format);
    // The empty name for a code without a format.
    std::string getName(int code);
    void clearNameCache();

    const std::string& getCurrentName() const { return m_currentName; }

    VRKAniNameContainer(const VRKAniNameContainer&) = delete;
    VRKAniNameContainer& operator=(const VRKAniNameContainer&) = delete;

protected:
    // Fills a format's "%s" (only the first) with the text.
    static std::string fill(const std::string& format, const std::string& text);

private:
    std::map<int, std::string> m_formats;
    std::map<int, std::string> m_names;
    std::string m_currentName;
    std::string m_defaultName;
};

}  // namespace VRKLibrary
