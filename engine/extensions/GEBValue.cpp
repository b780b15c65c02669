/*
 * Each factory boxes one scalar into an autoreleased value and tags its type. Bool and byte values
 * are stored in the integer slot.
 */
#include "engine/extensions/GEBValue.h"

namespace engine::extension {

GEBValue::GEBValue() : m_value{0}, m_type(kIntValue) {}

GEBValue* GEBValue::createInt(int value) {
    auto* boxed = new GEBValue();
    boxed->m_value.intValue = value;
    boxed->m_type = kIntValue;
    boxed->autorelease();
    return boxed;
}

GEBValue* GEBValue::createFloat(float value) {
    auto* boxed = new GEBValue();
    boxed->m_value.floatValue = value;
    boxed->m_type = kFloatValue;
    boxed->autorelease();
    return boxed;
}

GEBValue* GEBValue::createBool(bool value) {
    auto* boxed = new GEBValue();
    // True is stored as 1 because getBool tests for exactly 1.
    boxed->m_value.intValue = value ? 1 : 0;
    boxed->m_type = kBoolValue;
    boxed->autorelease();
    return boxed;
}

GEBValue* GEBValue::createByte(unsigned char value) {
    auto* boxed = new GEBValue();
    // A byte of 200 is kept as the integer 200, and getByte masks it back to 200.
    boxed->m_value.intValue = value;
    boxed->m_type = kUnsignedCharValue;
    boxed->autorelease();
    return boxed;
}

}  // namespace engine::extension
