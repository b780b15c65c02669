/*
 * Declares the push-button control: title text, title colour, title label node and nine-slice
 * background are each looked up and set per control state, and each of the four kinds is kept in a
 * dictionary that can also be swapped whole through its table accessors. A button is built in two
 * phases, construction and then an init call. The scene-file loader uses init() and then feeds
 * state-keyed properties through the ForState setters. Touch handling, opacity, the enabled,
 * selected and highlighted flags and needsLayout override their GEControl versions.
 */
#pragma once

#include "engine/extensions/GEControl.h"

namespace engine {
class GEDictionary;
class GELabelBMFont;
class GESpriteFrame;
class GEString;
}  // namespace engine

namespace engine::extension {

class GEScale9Sprite;

// A push button: a title label over a nine-slice background, both chosen per
// control state with the normal state's as fallback. It sizes itself around
// them, grows a little while pressed and sends the touch events.
class GEControlButton : public GEControl {
public:
    // 0xCCCB0001 is above INT_MAX, so the unsigned literal needs the static_cast to become an int
    // constant.
    static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001u);
    static constexpr float kZoomDuration = 0.05f;
    static constexpr float kZoomScale = 1.1f;

    // Construction is only the first of two phases: the loader follows it with init(), whose bool
    // result reports whether the button is usable.
    GEControlButton();
    ~GEControlButton() override;

    // An empty "Helvetica" 12 title over an empty background.
    static GEControlButton* create();

    virtual GEString* getCurrentTitle();
    virtual Color3B getCurrentTitleColor();
    virtual GENode* getTitleLabel();
    virtual void setTitleLabel(GENode* label);
    virtual GEScale9Sprite* getBackgroundSprite();
    virtual void setBackgroundSprite(GEScale9Sprite* sprite);
    virtual GESize getPreferredSize();
    // 0 x 0 sizes the background around the title; any other size is given
    // to every state's background.
    virtual void setPreferredSize(const GESize& size);
    virtual bool getZoomOnTouchDown();
    virtual void setZoomOnTouchDown(bool zoom);
    virtual GEPoint getLabelAnchorPoint();
    virtual void setLabelAnchorPoint(const GEPoint& anchorPoint);
    virtual GEDictionary* getTitleTable();
    virtual void setTitleTable(GEDictionary* table);
    virtual GEDictionary* getTitleColorTable();
    virtual void setTitleColorTable(GEDictionary* table);
    virtual GEDictionary* getTitleLabelTable();
    virtual void setTitleLabelTable(GEDictionary* table);
    virtual GEDictionary* getBackgroundTable();
    virtual void setBackgroundTable(GEDictionary* table);
    virtual int getVerticalMargin();
    virtual int getHorizontalMargin();
    // setMargins takes the horizontal margin first, the reverse of the order of the two getters
    // just above, and there is no setter for either margin alone.
    virtual void setMargins(int marginH, int marginV);

    // The label must also be a GELabelProtocol and a GERGBAProtocol.
    virtual bool initWithLabelAndBackground(GENode* label, GEScale9Sprite* backgroundSprite);
    virtual bool initWithTitleFontAndSize(const char* title, const char* fontName, float fontSize);
    virtual bool initWithBackground(GEScale9Sprite* backgroundSprite);

    // States are plain ints; the loader only calls these setters with a non-zero state it decoded
    // from a property name, so a scene file never passes 0 here.
    virtual GEString* getTitleForState(int state);
    virtual void setTitleForState(GEString* title, int state);
    virtual Color3B getTitleColorForState(int state);
    virtual void setTitleColorForState(const Color3B& color, int state);
    virtual GENode* getTitleLabelForState(int state);
    virtual void setTitleLabelForState(GENode* label, int state);
    // From a scene file without a font name this receives an empty string, not null.
    virtual void setTitleTTFForState(const char* fontName, int state);
    virtual const char* getTitleTTFForState(int state);
    virtual void setTitleTTFSizeForState(float size, int state);
    virtual float getTitleTTFSizeForState(int state);
    virtual void setTitleBMFontForState(const char* fntFile, int state);
    virtual const char* getTitleBMFontForState(int state);
    virtual GEScale9Sprite* getBackgroundForState(int state);
    virtual void setBackgroundForState(GEScale9Sprite* sprite, int state);
    // The loader only calls this with a non-null frame; a null frame in a scene file leaves the
    // state's background as it was.
    virtual void setBackgroundSpriteFrameForState(GESpriteFrame* spriteFrame, int state);

    bool touchBegan(GETouch* touch, void* event) override;
    void touchMoved(GETouch* touch, void* event) override;
    void touchEnded(GETouch* touch, void* event) override;
    void touchCancelled(GETouch* touch, void* event) override;
    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;
    bool init() override;

    // Inline non-virtual reads, unlike the virtual getters above, so a subclass cannot change what
    // they report.
    bool isPushed() const { return m_pushed; }
    bool isAdjustBackgroundImage() const { return m_adjustBackgroundImage; }

protected:
    static GELabelBMFont* createBMFontLabel(const char* text, const char* fntFile);

    GEString* m_currentTitle;
    Color3B m_currentTitleColor;
    bool m_adjustBackgroundImage;
    GENode* m_titleLabel;
    GEScale9Sprite* m_backgroundSprite;
    GESize m_preferredSize;
    bool m_zoomOnTouchDown;
    GEPoint m_labelAnchorPoint;
    bool m_pushed;
    bool m_parentInited;
    // Each of these four tables can be replaced whole through its setXTable method as well as
    // filled entry by entry through the ForState setters.
    GEDictionary* m_titleDispatchTable;
    GEDictionary* m_titleColorDispatchTable;
    GEDictionary* m_titleLabelDispatchTable;
    GEDictionary* m_backgroundSpriteDispatchTable;
    int m_verticalMargin;
    int m_horizontalMargin;
};

}  // namespace engine::extension
