#pragma once

#include <cstdint>

#include "engine/core/GEObject.h"

namespace engine::extension {

// A boxed scalar of a scene file: an int, float, bool or byte in 32 bits.
class GEBValue : public GEObject {
public:
    enum Type { kIntValue = 0, kFloatValue = 1, kBoolValue = 3, kUnsignedCharValue = 4 };

    static GEBValue* createInt(int value);
    static GEBValue* createFloat(float value);
    static GEBValue* createBool(bool value);
    static GEBValue* createByte(unsigned char value);

    int getInt() const { return m_value.intValue; }
    float getFloat() const { return m_value.floatValue; }
    // True only when the stored integer is 1.
    bool getBool() const { return m_value.intValue == 1; }
    unsigned char getByte() const { return static_cast<unsigned char>(m_value.intValue & 0xFF); }

private:
    GEBValue();

    union {
        int intValue;
        float floatValue;
    } m_value;
    int m_type;
};

}  // namespace engine::extension
