#pragma once

#include <cstdint>
#include <string>

namespace VRKLibrary {

// One typed value of a play-data container. The first accessor used fixes
// the type; each type keeps its own storage. An int may be kept scrambled:
// memory then holds it XORed with a key that moves on at every read and
// write, so the plain number is never in memory for long.
class VRKMutableData {
public:
    enum Type { kUntyped = 0, kInt = 1, kFloat = 2, kText = 3, kBool = 4, kIntBits = 5 };

    int getType() const { return m_type; }

    int getInt();
    // Keeps the value scrambled when it is.
    void setInt(int value);
    // Stores the int and scrambles it from now on (a random key the first time).
    void setScrambledInt(int value);
    bool isScrambled() const { return m_scrambled; }
    // What memory holds for the int: the scrambled word when scrambled.
    int storedWord() const { return static_cast<int>(m_intStorage); }

    float getFloat();
    void setFloat(float value);
    const std::string& getText();
    void setText(const std::string& value);
    bool getBool();
    void setBool(bool value);
    // A set of bits; never scrambled.
    int getBits();
    void setBits(int bits);

private:
    // Fixes the type when it is still untyped.
    void allocateStorage(Type type);
    // Unscrambles, moves the key on and scrambles again with the new key.
    std::uint32_t takeValueAndRekey();
    static std::uint32_t nextKey(std::uint32_t key);

    int m_type = kUntyped;
    std::uint32_t m_intStorage = 0;
    float m_floatStorage = 0.0f;
    std::string m_textStorage;
    bool m_boolStorage = false;
    bool m_scrambled = false;
    std::uint32_t m_key = 0;
};

}  // namespace VRKLibrary
