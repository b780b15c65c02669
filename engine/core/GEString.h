#pragma once

#include <cstddef>
#include <cstdarg>
#include <string>

#include "engine/core/GEObject.h"

namespace engine {

// A text object with number conversions and formatted creation.
class GEString : public GEObject {
public:
    // Formatted text is cut to this many bytes less one.
    static constexpr std::size_t kMaxFormattedLength = 1024 * 100;

    GEString();
    explicit GEString(const char* text);
    explicit GEString(const std::string& text);

    static GEString* create(const std::string& text);
    static GEString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The bytes up to the first NUL; null when data is null.
    static GEString* createWithData(const unsigned char* data, unsigned long length);
    // The whole file read through GEFileUtils::getFileData; null when unreadable.
    static GEString* createWithContentsOfFile(const char* path);

    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool initWithFormatAndValist(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    const char* getCString() const;
    unsigned int length() const;
    const std::string& getString() const { return m_string; }

    int intValue() const;
    float floatValue() const;
    long long int64Value() const;
    bool boolValue() const;
    int compare(const char* text) const;

    bool isEqual(const GEObject* object) override;
    GEObject* copyWithZone(GEZone* zone) override;

private:
    std::string m_string;
};

}  // namespace engine
