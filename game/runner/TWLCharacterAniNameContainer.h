#pragma once

#include <string>

#include "game/runner/VRKAniNameContainer.h"

namespace VRKLibrary {

// The animation names of a character, codes 0 to 33, in its normal size or
// in the double size ("x2" names) used on high-resolution screens and by the
// giant character. It keeps the four animation sets of its current
// character loaded (both sheets, both sizes).
class TWLCharacterAniNameContainer : public VRKAniNameContainer {
public:
    static constexpr int kCodeCount = 34;
    static constexpr const char* kDefaultCharacter = "ch01";

    // Starts with the default character loaded.
    TWLCharacterAniNameContainer();
    ~TWLCharacterAniNameContainer() override;

    void buildFormats() override;
    // The name in use with "x2" when the size and the content scale make 2 or more.
    std::string formatName(const std::string& format) override;
    bool beforeNameChange(const char* newName) override;
    void afterNameChange() override;

    // Takes the character and goes back to the normal size.
    virtual void setCharacterName(const char* name);
    // 1 normal, 2 double; never more than the content scale allows (2 in all).
    virtual void setSizeMode(int n);
    virtual void loadAnimations(const std::string& name);
    virtual void unloadAnimations(const std::string& name);

    int getSizeFactor() const { return m_sizeFactor; }

private:
    int m_sizeFactor = 1;
};

}  // namespace VRKLibrary
