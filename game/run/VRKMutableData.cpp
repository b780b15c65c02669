#include "game/run/VRKMutableData.h"

#include <random>

namespace VRKLibrary {

namespace {

// The two random factors of a first key, each in 1..10000.
constexpr int kKeyFactorRange = 10000;

// From the device, not the C library's generator: a course seeded for a
// repeatable run draws the same whenever the play data takes its keys.
std::uint32_t keyFactor() {
    std::random_device device;
    return static_cast<std::uint32_t>(std::uniform_int_distribution<int>(1, kKeyFactorRange)(device));
}

}  // namespace

int VRKMutableData::getInt() {
    allocateStorage(kInt);
    return static_cast<int>(m_scrambled ? takeValueAndRekey() : m_intStorage);
}

void VRKMutableData::setInt(int value) {
    allocateStorage(kInt);
    if (m_scrambled) {
        m_key = nextKey(m_key);
        m_intStorage = static_cast<std::uint32_t>(value) ^ m_key;
    } else {
        m_intStorage = static_cast<std::uint32_t>(value);
    }
}

void VRKMutableData::setScrambledInt(int value) {
    allocateStorage(kInt);
    if (!m_scrambled) {
        m_scrambled = true;
        m_key = keyFactor() * keyFactor();
        m_intStorage = static_cast<std::uint32_t>(value) ^ m_key;
        return;
    }
    setInt(value);
}

float VRKMutableData::getFloat() {
    allocateStorage(kFloat);
    return m_floatStorage;
}

void VRKMutableData::setFloat(float value) {
    allocateStorage(kFloat);
    m_floatStorage = value;
}

const std::string& VRKMutableData::getText() {
    allocateStorage(kText);
    return m_textStorage;
}

void VRKMutableData::setText(const std::string& value) {
    allocateStorage(kText);
    m_textStorage = value;
}

bool VRKMutableData::getBool() {
    allocateStorage(kBool);
    return m_boolStorage;
}

void VRKMutableData::setBool(bool value) {
    allocateStorage(kBool);
    m_boolStorage = value;
}

int VRKMutableData::getBits() {
    allocateStorage(kIntBits);
    return static_cast<int>(m_intStorage);
}

void VRKMutableData::setBits(int bits) {
    allocateStorage(kIntBits);
    m_intStorage = static_cast<std::uint32_t>(bits);
}

void VRKMutableData::allocateStorage(Type type) {
    if (m_type == kUntyped) {
        m_type = type;
    }
}

std::uint32_t VRKMutableData::takeValueAndRekey() {
    const std::uint32_t value = m_intStorage ^ m_key;
    m_key = nextKey(m_key);
    m_intStorage = value ^ m_key;
    return value;
}

std::uint32_t VRKMutableData::nextKey(std::uint32_t key) {
    // A full-period step of 32-bit words; a key of 0 would leave the value in the clear.
    do {
        key = key * 1664525u + 1013904223u;
    } while (key == 0);
    return key;
}

}  // namespace VRKLibrary
