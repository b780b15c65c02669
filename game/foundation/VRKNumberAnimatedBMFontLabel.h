#pragma once

#include "engine/render/GELabelBMFont.h"

namespace engine {

// A bitmap-font label that shows a whole number and counts up or down to a
// new one (scores, coins, gems), optionally with thousands separators. The
// count ticks every 0.05 s.
class VRKNumberAnimatedBMFontLabel : public GELabelBMFont {
public:
    static constexpr float kTickInterval = 0.05f;
    static constexpr float kDefaultDuration = 0.5f;
    static constexpr int kNoMaxWidth = -1;

    // Null when the font cannot be loaded.
    static VRKNumberAnimatedBMFontLabel* create(double value, const char* fntFile, bool useSeparator);
    // A label in the place of a scene file's placeholder label: its text read
    // as a whole number, its font, separators on, and its position, anchor
    // point and colour. Not added to any parent. Null when the font cannot be
    // loaded.
    static VRKNumberAnimatedBMFontLabel* createFromLabel(GELabelBMFont* placeholder);

    VRKNumberAnimatedBMFontLabel();
    ~VRKNumberAnimatedBMFontLabel() override;

    bool init(double value, const char* fntFile, bool useSeparator);

    // Shows the value at once.
    void setValue(double value);
    // Counts to the value over the duration; without animate, or with no
    // duration, shows it at once.
    void animateTo(double value, bool animate, float duration);
    void animateToWithDefaultDuration(double value, bool animate);
    // Ends a count at once on its target.
    void finishAnimation();
    // Holds the count back (or less when negative; never below 0).
    void addDelay(float seconds);
    // The widest the text may be drawn, in points: a wider number shrinks to
    // it, from now on (kNoMaxWidth: no limit).
    void setMaxWidth(int width);
    // Keeps the text between two x positions of the parent, from where its
    // position and anchor put it: a number too wide for the room shrinks.
    void keepBetween(float left, float right);

    // The counting tick.
    void update(float dt) override;

    // The text of a whole number, with "," between groups of three digits.
    static std::string numberText(long long value, bool useSeparator);

    double currentValue = 0.0;
    double targetValue = 0.0;
    double previousValue = 0.0;
    bool useThousandsSeparator = false;
    // Change per second while counting.
    double countRate = 0.0;
    // Decimal digits of the value last shown.
    int digitCount = 0;
    // Points; the label shrinks to it when wider (kNoMaxWidth: no limit).
    int maxWidth = kNoMaxWidth;
    float maxScale = 1.0f;
    float startDelay = 0.0f;

private:
    void showValue(long long value);
    void fitToMaxWidth();
};

}  // namespace engine
