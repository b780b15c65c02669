// The text forms of points, sizes and rectangles ("{x,y}", "{w,h}",
// "{{x,y},{w,h}}") come from property lists: any text must read as numbers or
// as zero, never crash or read past its end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEGeometry.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Texts are NUL-terminated: copy into a block of exactly that size.
    std::unique_ptr<char[]> text(new char[size + 1]);
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>(data[i]);
    }
    text[size] = '\0';

    std::vector<std::string> parts;
    if (splitBracedPair(text.get(), parts) && parts.size() != 2) {
        __builtin_trap();
    }
    const GEPoint point = GEPointFromString(text.get());
    const GESize sizeForm = GESizeFromString(text.get());
    const GERect rect = GERectFromString(text.get());
    // A point and a size read from the same text agree (NaN with NaN).
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (!same(point.x, sizeForm.width) || !same(point.y, sizeForm.height)) {
        __builtin_trap();
    }
    volatile float sink = rect.origin.x + rect.origin.y + rect.size.width + rect.size.height;
    (void)sink;
    return 0;
}
