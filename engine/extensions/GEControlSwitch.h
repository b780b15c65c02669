#pragma once

#include "engine/extensions/GEControl.h"

namespace engine {
class GELabelTTF;
class GESprite;
}  // namespace engine

namespace engine::extension {

class GEControlSwitchSprite;

// An on/off control: a tap toggles it, a drag slides it and the side it is
// let go on decides. Every change sends the value-changed event.
class GEControlSwitch : public GEControl {
public:
    static constexpr float kToggleDuration = 0.2f;
    static constexpr unsigned char kDisabledOpacity = 128;
    // The thumb's slide on the switch sprite.
    static constexpr int kSlideActionTag = 0x5717;

    GEControlSwitch();
    ~GEControlSwitch() override;

    // Labels may be null.
    static GEControlSwitch* create(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                   GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel);
    bool initWithMaskSprite(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite, GESprite* thumbSprite,
                            GELabelTTF* onLabel, GELabelTTF* offLabel);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    // The slide always runs and the event is always sent, also for the value
    // the switch already has.
    void setOnAnimated(bool on, bool animated);
    // Dims the switch; the control state stays as it is.
    void setEnabled(bool enabled) override;

    GEPoint locationFromTouch(GETouch* touch);
    GEControlSwitchSprite* getSwitchSprite() const { return m_switchSprite; }

    bool touchBegan(GETouch* touch, void* event) override;
    void touchMoved(GETouch* touch, void* event) override;
    void touchEnded(GETouch* touch, void* event) override;
    void touchCancelled(GETouch* touch, void* event) override;
    // Shown again with no slide under way (a clean-up dropped it), the thumb
    // is laid out where the value has it.
    void onEnter() override;

private:
    void finishTouch(GETouch* touch);
    void slideThumbTo(bool on);
    // Where the thumb rests for that value.
    float thumbPosition(bool on) const;

    GEControlSwitchSprite* m_switchSprite;
    float m_initialTouchXPosition;
    bool m_moved;
    bool m_on;
};

}  // namespace engine::extension
