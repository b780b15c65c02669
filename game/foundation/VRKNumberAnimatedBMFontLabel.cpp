/*
 * Shows a number on a bitmap-font label and counts it toward a target on a scheduled tick. Setting
 * a value, finishing a count and each tick all go through showValue, which floors the value,
 * formats it with optional separators and refits the width only when the digit count changes.
 * animateTo sets a rate per second that update adds on each tick once any start delay is spent,
 * and the value snaps to the target once it passes it. keepBetween and setMaxWidth set the width
 * limit, and fitToMaxWidth turns that limit into a scale.
 */
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {

namespace {

constexpr int kLeftAlignment = 0;

// Floors rather than truncates, so 12.9 shows 12 and -2.5 shows -3.
long long wholePart(double value) {
    return static_cast<long long>(std::floor(value));
}

int decimalDigits(long long value) {
    // Values below 1 count one digit, as "0" shows one.
    const long long magnitude = value < 0 ? -value : value;
    // For 1000 the log10 is 3, giving 4 digits; for 999 the floor of 2.9996 plus 1 gives 3.
    return magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude)))) + 1;
}

}  // namespace

VRKNumberAnimatedBMFontLabel* VRKNumberAnimatedBMFontLabel::create(double value, const char* fntFile,
                                                                   bool useSeparator) {
    auto* label = new VRKNumberAnimatedBMFontLabel();
    if (!label->init(value, fntFile, useSeparator)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

VRKNumberAnimatedBMFontLabel* VRKNumberAnimatedBMFontLabel::createFromLabel(GELabelBMFont* placeholder) {
    if (placeholder == nullptr) {
        return nullptr;
    }
    // The text is read with atoi, which stops at the first non-digit, so a placeholder reading
    // "1,234" gives 1.
    const double value = std::atoi(placeholder->getString());
    VRKNumberAnimatedBMFontLabel* label = create(value, placeholder->getFntFile(), true);
    if (label == nullptr) {
        return nullptr;
    }
    label->setPosition(placeholder->getPosition());
    label->setAnchorPoint(placeholder->getAnchorPoint());
    label->setColor(placeholder->getColor());
    return label;
}

VRKNumberAnimatedBMFontLabel::VRKNumberAnimatedBMFontLabel() = default;

VRKNumberAnimatedBMFontLabel::~VRKNumberAnimatedBMFontLabel() = default;

bool VRKNumberAnimatedBMFontLabel::init(double value, const char* fntFile, bool useSeparator) {
    std::ostringstream text;
    // The first text is the raw streamed value; showValue below replaces it with the formatted
    // whole number.
    text << value;
    if (!initWithString(text.str().c_str(), fntFile, -1.0f, kLeftAlignment, GEPointZero)) {
        return false;
    }
    useThousandsSeparator = useSeparator;
    previousValue = currentValue;
    currentValue = value;
    targetValue = value;
    showValue(wholePart(value));
    return true;
}

void VRKNumberAnimatedBMFontLabel::setValue(double value) {
    previousValue = currentValue;
    currentValue = value;
    targetValue = value;
    showValue(wholePart(value));
}

void VRKNumberAnimatedBMFontLabel::animateTo(double value, bool animate, float duration) {
    previousValue = currentValue;
    if (duration <= 0.0f || !animate) {
        currentValue = value;
        targetValue = value;
        unschedule(schedule_selector(&VRKNumberAnimatedBMFontLabel::update));
        showValue(wholePart(value));
        return;
    }
    targetValue = value;
    // Example: from 0 to 100 over 0.5 s the rate is 200 per second, or 10 per 0.05 s tick. The
    // rate is measured from currentValue, so retargeting in the middle of a count carries on from
    // the shown number.
    countRate = (value - currentValue) / static_cast<double>(duration);
    // Unscheduling first replaces a count that is already running instead of scheduling the tick a
    // second time.
    unschedule(schedule_selector(&VRKNumberAnimatedBMFontLabel::update));
    schedule(schedule_selector(&VRKNumberAnimatedBMFontLabel::update), kTickInterval);
}

void VRKNumberAnimatedBMFontLabel::animateToWithDefaultDuration(double value, bool animate) {
    animateTo(value, animate, kDefaultDuration);
}

void VRKNumberAnimatedBMFontLabel::finishAnimation() {
    unschedule(schedule_selector(&VRKNumberAnimatedBMFontLabel::update));
    previousValue = currentValue;
    currentValue = targetValue;
    showValue(wholePart(currentValue));
}

void VRKNumberAnimatedBMFontLabel::addDelay(float seconds) {
    startDelay = std::max(0.0f, startDelay + seconds);
}

void VRKNumberAnimatedBMFontLabel::setMaxWidth(int width) {
    maxWidth = width;
    fitToMaxWidth();
}

void VRKNumberAnimatedBMFontLabel::keepBetween(float left, float right) {
    // The room on each side of the anchor, as a whole width.
    const float anchor = getAnchorPoint().x;
    const float x = getPosition().x;
    // An anchor of 0 or 1 leaves one side unbounded. Example: anchor 0.5 at x 100 between 20 and
    // 200 gives the smaller of 160 and 200, so 160 points.
    float room = std::numeric_limits<float>::max();
    if (anchor > 0.0f) {
        room = std::min(room, (x - left) / anchor);
    }
    if (anchor < 1.0f) {
        room = std::min(room, (right - x) / (1.0f - anchor));
    }
    // No room at all is a layout fault: the number shows at its own size.
    setMaxWidth(room >= 1.0f ? static_cast<int>(std::floor(room)) : kNoMaxWidth);
}

void VRKNumberAnimatedBMFontLabel::update(float dt) {
    // The delay is spent first; the tick that brings it to 0 also advances the count by its whole
    // dt.
    startDelay = std::max(0.0f, startDelay - dt);
    if (startDelay > 0.0f) {
        return;
    }
    currentValue += static_cast<double>(dt) * countRate;
    // Passing is tested in the direction of the count. Once the target is passed, the value snaps
    // to it and the tick stops.
    const bool passed = countRate > 0.0 ? currentValue > targetValue : currentValue < targetValue;
    if (passed) {
        currentValue = targetValue;
        unschedule(schedule_selector(&VRKNumberAnimatedBMFontLabel::update));
    }
    showValue(wholePart(currentValue));
}

std::string VRKNumberAnimatedBMFontLabel::numberText(long long value, bool useSeparator) {
    std::string text = std::to_string(value);
    if (!useSeparator) {
        return text;
    }
    // Groups of three digits from the right; a minus sign is not a digit.
    const int firstDigit = value < 0 ? 1 : 0;
    // Example: "-1234" has 5 characters, so a comma goes in at index 2, giving "-1,234". "123456"
    // gets one at index 3, and the loop stops at 0.
    for (int i = static_cast<int>(text.size()) - 3; i > firstDigit; i -= 3) {
        text.insert(static_cast<std::size_t>(i), ",");
    }
    return text;
}

void VRKNumberAnimatedBMFontLabel::showValue(long long value) {
    setString(numberText(value, useThousandsSeparator).c_str());
    const int digits = decimalDigits(value);
    // The width is refit only when the digit count changes; the comma count follows the digit
    // count, so both change together.
    if (digits == digitCount) {
        return;
    }
    digitCount = digits;
    fitToMaxWidth();
}

void VRKNumberAnimatedBMFontLabel::fitToMaxWidth() {
    if (maxWidth == kNoMaxWidth) {
        return;
    }
    // Example: a 100-point limit on text 150 wide gives scale 0.67. Text 80 wide would give 1.25,
    // which is capped at maxScale.
    const float width = getContentSize().width;
    if (width <= 0.0f) {
        return;
    }
    // A number that fits again after a wider one takes its full size back.
    setScale(std::min(maxScale, static_cast<float>(maxWidth) / width));
}

}  // namespace engine
