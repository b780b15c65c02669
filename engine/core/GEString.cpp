/*
 * A text object holding a std::string. Creation from raw bytes, files and printf formats funnels
 * into the const char* constructor or into initWithFormatAndValist, and the number conversions
 * parse the stored text with the C library.
 */
#include "engine/core/GEString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/platform/GEFileUtils.h"


namespace engine {

GEString::GEString() = default;

// A null pointer becomes an empty string.
GEString::GEString(const char* text) : m_string(text != nullptr ? text : "") {}

GEString::GEString(const std::string& text) : m_string(text) {}

GEString* GEString::create(const std::string& text) {
    // Passing through c_str cuts the text at its first NUL byte, which gives createWithData its
    // behaviour.
    auto* string = new GEString(text.c_str());
    string->autorelease();
    return string;
}

GEString* GEString::createWithFormat(const char* format, ...) {
    // The result of initWithFormatAndValist is not checked; if the buffer cannot be allocated, the
    // returned string stays empty.
    GEString* string = create("");
    va_list args;
    va_start(args, format);
    string->initWithFormatAndValist(format, args);
    va_end(args);
    return string;
}

GEString* GEString::createWithData(const unsigned char* data, unsigned long length) {
    if (data == nullptr) {
        return nullptr;
    }
    // One extra byte holds the terminator. The nothrow allocation returns null on failure instead
    // of throwing.
    std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]);
    if (!text) {
        return nullptr;
    }
    std::memcpy(text.get(), data, length);
    text[length] = '\0';
    return create(text.get());
}

GEString* GEString::createWithContentsOfFile(const char* path) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(GEFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
    return data ? createWithData(data.get(), size) : nullptr;
}

bool GEString::initWithFormat(const char* format, ...) {
    // Cleared first, so the string stays empty when the buffer cannot be allocated.
    m_string.clear();
    va_list args;
    va_start(args, format);
    bool result = initWithFormatAndValist(format, args);
    va_end(args);
    return result;
}

bool GEString::initWithFormatAndValist(const char* format, va_list args) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kMaxFormattedLength]);
    if (!buffer) {
        return false;
    }
    buffer[0] = '\0';
    // Output longer than kMaxFormattedLength - 1 bytes is cut there, and vsnprintf's result is not
    // used.
    vsnprintf(buffer.get(), kMaxFormattedLength, format, args);
    m_string = buffer.get();
    return true;
}

const char* GEString::getCString() const {
    return m_string.c_str();
}

unsigned int GEString::length() const {
    return static_cast<unsigned int>(m_string.length());
}

int GEString::intValue() const {
    // atoi reads only the leading number: "12ab" gives 12 and "ab" gives 0.
    return m_string.empty() ? 0 : std::atoi(m_string.c_str());
}

float GEString::floatValue() const {
    return m_string.empty() ? 0.0f : static_cast<float>(std::atof(m_string.c_str()));
}

long long GEString::int64Value() const {
    return m_string.empty() ? 0 : std::atoll(m_string.c_str());
}

bool GEString::boolValue() const {
    // Only "", "0" and "false" are false; "False" and "0.0" are true.
    return !(m_string.empty() || m_string == "0" || m_string == "false");
}

int GEString::compare(const char* text) const {
    // strcmp requires text to be non-null.
    return std::strcmp(m_string.c_str(), text);
}

bool GEString::isEqual(const GEObject* object) {
    // Only another GEString with the same bytes is equal; any other object gives false.
    const auto* other = dynamic_cast<const GEString*>(object);
    return other != nullptr && other->m_string == m_string;
}

GEObject* GEString::copyWithZone(GEZone*) {
    return new GEString(m_string.c_str());
}

}  // namespace engine
