/*
 * Parses the brace-wrapped text forms of points, sizes and rects into floats, and provides small
 * vector and clamp helpers. splitBracedPair does the shared work: it cuts out the text between the
 * first '{' and the first '}' and splits it at commas into exactly two non-empty pieces. The point
 * and size readers convert those pieces with atof. The rect reader first cuts its text into a
 * point part and a size part and passes each through splitBracedPair. Every failure returns the
 * zero value of the type.
 */
#include "engine/core/GEGeometry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// atof yields 0 for text that does not start with a number, so "{a,b}" still parses, as (0,0).
float toFloat(const std::string& text) {
    return static_cast<float>(std::atof(text.c_str()));
}

}  // namespace

// Only the first '{' and the first '}' count, so text around them is ignored: "p{1,2}q" gives "1"
// and "2". A nested brace, an empty pair or any piece count but two fails; "{1,2,3}" and "{1,}"
// both return false with parts left empty.
bool splitBracedPair(const char* text, std::vector<std::string>& parts) {
    parts.clear();
    if (text == nullptr || *text == '\0') {
        return false;
    }
    const std::string content(text);
    const std::size_t left = content.find('{');
    const std::size_t right = content.find('}');
    if (left == std::string::npos || right == std::string::npos || right < left) {
        return false;
    }
    const std::string inner = content.substr(left + 1, right - left - 1);
    if (inner.empty() || inner.find('{') != std::string::npos) {
        return false;
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = inner.find(',', start);
        // With no further comma the rest of the text is the last piece, so a trailing comma yields
        // an empty piece.
        pieces.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) {
        return false;
    }
    parts = std::move(pieces);
    return true;
}

GEPoint GEPointFromString(const char* text) {
    std::vector<std::string> parts;
    if (!splitBracedPair(text, parts)) {
        return GEPointZero;
    }
    return GEPoint(toFloat(parts[0]), toFloat(parts[1]));
}

GESize GESizeFromString(const char* text) {
    std::vector<std::string> parts;
    if (!splitBracedPair(text, parts)) {
        return GESizeZero;
    }
    return GESize(toFloat(parts[0]), toFloat(parts[1]));
}

GERect GERectFromString(const char* text) {
    if (text == nullptr) {
        return GERectZero;
    }
    const std::string content(text);
    const std::size_t left = content.find('{');
    if (left == std::string::npos) {
        return GERectZero;
    }
    // The outer pair ends at the third closing brace.
    std::size_t right = content.find('}');
    for (int i = 0; i < 2 && right != std::string::npos; ++i) {
        right = content.find('}', right + 1);
    }
    if (right == std::string::npos || right < left) {
        return GERectZero;
    }
    const std::string inner = content.substr(left + 1, right - left - 1);
    // Traced with "{{1,2},{3,4}}": the third '}' is the last character, so inner is "{1,2},{3,4}".
    // Its first '}' is at 4 and the comma after it at 5, so the point part is "{1,2}" and the size
    // part is "{3,4}".
    const std::size_t pointEnd = inner.find('}');
    if (pointEnd == std::string::npos) {
        return GERectZero;
    }
    const std::size_t comma = inner.find(',', pointEnd);
    if (comma == std::string::npos) {
        return GERectZero;
    }
    std::vector<std::string> point;
    std::vector<std::string> size;
    if (!splitBracedPair(inner.substr(0, comma).c_str(), point) ||
        !splitBracedPair(inner.substr(comma + 1).c_str(), size)) {
        return GERectZero;
    }
    return GERect(toFloat(point[0]), toFloat(point[1]), toFloat(size[0]), toFloat(size[1]));
}

float pointLength(const GEPoint& point) {
    return std::sqrt(point.x * point.x + point.y * point.y);
}

float pointDistance(const GEPoint& p1, const GEPoint& p2) {
    return pointLength(GEPoint(p1.x - p2.x, p1.y - p2.y));
}

GEPoint pointNormalize(const GEPoint& point) {
    const float length = pointLength(point);
    return GEPoint(point.x / length, point.y / length);
}

// The bounds are sorted first, so clampFloat(-3, 10, 0) and clampFloat(-3, 0, 10) both give 0; a
// value between them comes back unchanged.
float clampFloat(float value, float a, float b) {
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    if (value < low) {
        return low;
    }
    return value < high ? value : high;
}

}  // namespace engine
