/*
 * A push button built on the control base. Per-state tables map a state value to a title string, a
 * title colour, a title label node and a background sprite, and each look-up falls back to the
 * normal state's entry. needsLayout picks the current state's entries, hides the previous label
 * and background, sizes the background around the title or to a preferred size, then resizes the
 * button to the union of both boxes and centres them. The touch handlers move the state between
 * normal and highlighted, zoom the button while it is pressed and send the matching control
 * events.
 */
#include "engine/extensions/GEControlButton.h"

#include <algorithm>

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEColor3bObject.h"
#include "engine/extensions/GEScale9Sprite.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEScaleTo.h"

namespace engine::extension {

namespace {

constexpr Color3B kWhite = {255, 255, 255};

// Null when the table itself is missing.
GEObject* entryFor(GEDictionary* table, int state) {
    return table != nullptr ? table->objectForKey(state) : nullptr;
}

// The state's entry, else the normal state's.
GEObject* entryWithFallback(GEDictionary* table, int state) {
    GEObject* entry = entryFor(table, state);
    // When no highlighted title is set, the highlighted look-up returns the normal title; the
    // result is null when neither exists.
    return entry != nullptr ? entry : entryFor(table, kControlStateNormal);
}

GERect unionOf(const GERect& a, const GERect& b) {
    // The smallest box holding both. A zero rect at the origin still stretches the union to the
    // origin: a label at (10,10) of size 20x20 with no background gives (0,0) of size 30x30.
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    return GERect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

// Default margins are 8 horizontal and 2 vertical, used when the background follows the title.
GEControlButton::GEControlButton()
    : m_currentTitle(nullptr),
      m_currentTitleColor(kWhite),
      m_adjustBackgroundImage(false),
      m_titleLabel(nullptr),
      m_backgroundSprite(nullptr),
      m_zoomOnTouchDown(false),
      m_pushed(false),
      m_parentInited(false),
      m_titleDispatchTable(nullptr),
      m_titleColorDispatchTable(nullptr),
      m_titleLabelDispatchTable(nullptr),
      m_backgroundSpriteDispatchTable(nullptr),
      m_verticalMargin(2),
      m_horizontalMargin(8) {}

GEControlButton::~GEControlButton() {
    // Releases every retained table, node and title held by the button.
    releaseRetained(m_backgroundSpriteDispatchTable);
    releaseRetained(m_titleLabelDispatchTable);
    releaseRetained(m_titleDispatchTable);
    releaseRetained(m_titleColorDispatchTable);
    releaseRetained(m_titleLabel);
    releaseRetained(m_backgroundSprite);
    releaseRetained(m_currentTitle);
}

GEControlButton* GEControlButton::create() {
    return createInitialised<GEControlButton>([&](GEControlButton* button) { return button->init(); });
}

bool GEControlButton::init() {
    // A default button with an empty 12-point title and a blank nine-slice background.
    return initWithLabelAndBackground(GELabelTTF::create("", "Helvetica", 12), GEScale9Sprite::create());
}

bool GEControlButton::initWithTitleFontAndSize(const char* title, const char* fontName, float fontSize) {
    return initWithLabelAndBackground(GELabelTTF::create(title, fontName, fontSize), GEScale9Sprite::create());
}

bool GEControlButton::initWithBackground(GEScale9Sprite* backgroundSprite) {
    // A background-led button with an empty 30-point title.
    return initWithLabelAndBackground(GELabelTTF::create("", "Arial", 30), backgroundSprite);
}

bool GEControlButton::initWithLabelAndBackground(GENode* label, GEScale9Sprite* backgroundSprite) {
    auto* labelText = dynamic_cast<GELabelProtocol*>(label);
    auto* labelColor = dynamic_cast<GERGBAProtocol*>(label);
    // The label must both show text and take a colour, because needsLayout sets its string and its
    // colour.
    if (labelText == nullptr || labelColor == nullptr) {
        GELog("a button's title label must show text and take a colour");
        return false;
    }
    // Base init calls setEnabled and the other setters, which reach needsLayout; it returns early
    // here because m_parentInited is still false.
    if (!GEControl::init()) {
        return false;
    }
    m_parentInited = true;
    // Four fresh per-state tables replace any from an earlier init; layout from here on reads
    // them.
    setTitleTable(GEDictionary::create());
    setTitleColorTable(GEDictionary::create());
    setTitleLabelTable(GEDictionary::create());
    setBackgroundTable(GEDictionary::create());
    setTouchEnabled(true);
    m_pushed = false;
    m_zoomOnTouchDown = true;
    // Dropping the current title here means the first layout starts from no title.
    releaseRetained(m_currentTitle);
    m_adjustBackgroundImage = true;

    // This first layout runs with empty tables: no label, no background, and content size zero.
    needsLayout();

    // A zero preferred size means the background follows the title plus margins.
    setPreferredSize(GESize(0, 0));
    m_zoomOnTouchDown = true;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(GEPoint(0.5f, 0.5f));

    // The label and sprite become the current ones before being stored for the normal state.
    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);

    // These run before the label and sprite are added as children, so they reach neither of them.
    // The label's colour comes from the normal state's title colour instead.
    setColor(kWhite);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // A label with a null string gives an empty title rather than a null one.
    const char* text = labelText->getString();
    setTitleForState(GEString::create(text != nullptr ? text : ""), kControlStateNormal);
    setTitleColorForState(labelColor->getColor(), kControlStateNormal);
    // Adds the label and the background as hidden children; the layout at the end shows them.
    setTitleLabelForState(label, kControlStateNormal);
    setBackgroundForState(backgroundSprite, kControlStateNormal);

    setLabelAnchorPoint(GEPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

// --- Fields ------------------------------------------------------------------

GEString* GEControlButton::getCurrentTitle() { return m_currentTitle; }
Color3B GEControlButton::getCurrentTitleColor() { return m_currentTitleColor; }
GENode* GEControlButton::getTitleLabel() { return m_titleLabel; }
void GEControlButton::setTitleLabel(GENode* label) { assignRetained(m_titleLabel, label); }
GEScale9Sprite* GEControlButton::getBackgroundSprite() { return m_backgroundSprite; }
void GEControlButton::setBackgroundSprite(GEScale9Sprite* sprite) { assignRetained(m_backgroundSprite, sprite); }
GESize GEControlButton::getPreferredSize() { return m_preferredSize; }
bool GEControlButton::getZoomOnTouchDown() { return m_zoomOnTouchDown; }
void GEControlButton::setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
GEPoint GEControlButton::getLabelAnchorPoint() { return m_labelAnchorPoint; }
GEDictionary* GEControlButton::getTitleTable() { return m_titleDispatchTable; }
void GEControlButton::setTitleTable(GEDictionary* table) { assignRetained(m_titleDispatchTable, table); }
GEDictionary* GEControlButton::getTitleColorTable() { return m_titleColorDispatchTable; }
void GEControlButton::setTitleColorTable(GEDictionary* table) { assignRetained(m_titleColorDispatchTable, table); }
GEDictionary* GEControlButton::getTitleLabelTable() { return m_titleLabelDispatchTable; }
void GEControlButton::setTitleLabelTable(GEDictionary* table) { assignRetained(m_titleLabelDispatchTable, table); }
GEDictionary* GEControlButton::getBackgroundTable() { return m_backgroundSpriteDispatchTable; }
void GEControlButton::setBackgroundTable(GEDictionary* table) {
    assignRetained(m_backgroundSpriteDispatchTable, table);
}
int GEControlButton::getVerticalMargin() { return m_verticalMargin; }
int GEControlButton::getHorizontalMargin() { return m_horizontalMargin; }

void GEControlButton::setMargins(int marginH, int marginV) {
    m_verticalMargin = marginV;
    m_horizontalMargin = marginH;
    needsLayout();
}

// Width and height both 0 mean the background follows the title. A size such as (100, 0) is fixed,
// and needsLayout fills a side the sprite reports as 0 or less from the title.
void GEControlButton::setPreferredSize(const GESize& size) {
    if (size.width == 0 && size.height == 0) {
        m_adjustBackgroundImage = true;
    } else {
        m_adjustBackgroundImage = false;
        if (m_backgroundSpriteDispatchTable != nullptr) {
            // Only sprites already in the table get the size now; setBackgroundForState sizes
            // later ones from m_preferredSize.
            for (GEDictionaryElement* element : *m_backgroundSpriteDispatchTable) {
                static_cast<GEScale9Sprite*>(element->getObject())->setPreferredSize(size);
            }
        }
    }
    m_preferredSize = size;
    needsLayout();
}

void GEControlButton::setLabelAnchorPoint(const GEPoint& anchorPoint) {
    m_labelAnchorPoint = anchorPoint;
    if (m_titleLabel != nullptr) {
        m_titleLabel->setAnchorPoint(anchorPoint);
    }
}

// --- Per-state entries ---------------------------------------------------------

GEString* GEControlButton::getTitleForState(int state) {
    // Before init there is no table, so an empty string comes back. After init the result is null
    // when neither this state nor normal has a title.
    if (m_titleDispatchTable == nullptr) {
        return GEString::create("");
    }
    return static_cast<GEString*>(entryWithFallback(m_titleDispatchTable, state));
}

void GEControlButton::setTitleForState(GEString* title, int state) {
    if (m_titleDispatchTable == nullptr) {
        return;
    }
    // Removing first lets a null title clear the state's entry, so that state falls back to
    // normal.
    m_titleDispatchTable->removeObjectForKey(state);
    if (title != nullptr) {
        m_titleDispatchTable->setObject(title, state);
    }
    // Layout runs only when the changed state is the one showing; other states apply once they are
    // entered.
    if (getState() == state) {
        needsLayout();
    }
}

Color3B GEControlButton::getTitleColorForState(int state) {
    auto* color = static_cast<GEColor3bObject*>(entryWithFallback(m_titleColorDispatchTable, state));
    // White when neither this state nor normal has a colour.
    return color != nullptr ? color->value : kWhite;
}

void GEControlButton::setTitleColorForState(const Color3B& color, int state) {
    if (m_titleColorDispatchTable == nullptr) {
        return;
    }
    m_titleColorDispatchTable->removeObjectForKey(state);
    m_titleColorDispatchTable->setObject(GEColor3bObject::create(color), state);
    if (getState() == state) {
        needsLayout();
    }
}

GENode* GEControlButton::getTitleLabelForState(int state) {
    return static_cast<GENode*>(entryWithFallback(m_titleLabelDispatchTable, state));
}

void GEControlButton::setTitleLabelForState(GENode* label, int state) {
    if (m_titleLabelDispatchTable == nullptr) {
        return;
    }
    // The replaced label leaves the node tree as well as the table.
    if (auto* previous = static_cast<GENode*>(m_titleLabelDispatchTable->objectForKey(state))) {
        removeChild(previous, true);
        m_titleLabelDispatchTable->removeObjectForKey(state);
    }
    if (label != nullptr) {
        m_titleLabelDispatchTable->setObject(label, state);
        // Hidden until needsLayout shows the current state's label.
        label->setVisible(false);
        label->setAnchorPoint(GEPoint(0.5f, 0.5f));
        addChild(label, 1);
    }
    if (getState() == state) {
        needsLayout();
    }
}

void GEControlButton::setTitleTTFForState(const char* fontName, int state) {
    GEString* title = getTitleForState(state);
    // The new label starts at size 12 with this state's title, falling back to the normal title.
    GELabelTTF* label = GELabelTTF::create(title != nullptr ? title->getCString() : "", fontName, 12);
    if (label == nullptr) {
        GELog("a button's title label in font \"%s\" could not be made", fontName != nullptr ? fontName : "");
        return;
    }
    setTitleLabelForState(label, state);
}

const char* GEControlButton::getTitleTTFForState(int state) {
    // A null label or one that is not TTF yields an empty name.
    auto* label = dynamic_cast<GELabelTTF*>(getTitleLabelForState(state));
    const char* name = label != nullptr ? label->getFontName() : nullptr;
    return name != nullptr ? name : "";
}

void GEControlButton::setTitleTTFSizeForState(float size, int state) {
    // Only a TTF label can change size; any other label is left unchanged.
    if (auto* label = dynamic_cast<GELabelTTF*>(getTitleLabelForState(state))) {
        label->setFontSize(size);
    }
}

float GEControlButton::getTitleTTFSizeForState(int state) {
    auto* label = dynamic_cast<GELabelTTF*>(getTitleLabelForState(state));
    // 0 when the label is not TTF.
    return label != nullptr ? label->getFontSize() : 0.0f;
}

GELabelBMFont* GEControlButton::createBMFontLabel(const char* text, const char* fntFile) {
    return GELabelBMFont::create(text, fntFile, -1.0f, 0, GEPointZero);
}

void GEControlButton::setTitleBMFontForState(const char* fntFile, int state) {
    GEString* title = getTitleForState(state);
    GELabelBMFont* label = createBMFontLabel(title != nullptr ? title->getCString() : "", fntFile);
    if (label == nullptr) {
        GELog("a button's title label with font file \"%s\" could not be made", fntFile != nullptr ? fntFile : "");
        return;
    }
    setTitleLabelForState(label, state);
}

const char* GEControlButton::getTitleBMFontForState(int state) {
    auto* label = dynamic_cast<GELabelBMFont*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFntFile() : "";
}

GEScale9Sprite* GEControlButton::getBackgroundForState(int state) {
    return static_cast<GEScale9Sprite*>(entryWithFallback(m_backgroundSpriteDispatchTable, state));
}

void GEControlButton::setBackgroundForState(GEScale9Sprite* sprite, int state) {
    if (m_backgroundSpriteDispatchTable == nullptr) {
        return;
    }
    if (auto* previous = static_cast<GENode*>(m_backgroundSpriteDispatchTable->objectForKey(state))) {
        removeChild(previous, true);
        m_backgroundSpriteDispatchTable->removeObjectForKey(state);
    }
    if (sprite != nullptr) {
        m_backgroundSpriteDispatchTable->setObject(sprite, state);
        sprite->setVisible(false);
        sprite->setAnchorPoint(GEPoint(0.5f, 0.5f));
        // Keeps the sprite's own z-order and tag when adding it.
        addChild(sprite, sprite->getZOrder(), sprite->getTag());
        // Sizing happens here only when a preferred size is set; otherwise needsLayout sizes the
        // sprite around the title.
        if (m_preferredSize.width != 0 || m_preferredSize.height != 0) {
            // Set twice so the sprite lays out even when it already has this size.
            sprite->setPreferredSize(GESize(m_preferredSize.width + 1, m_preferredSize.height + 1));
            sprite->setPreferredSize(m_preferredSize);
        }
    }
    if (getState() == state) {
        needsLayout();
    }
}

void GEControlButton::setBackgroundSpriteFrameForState(GESpriteFrame* spriteFrame, int state) {
    GEScale9Sprite* sprite = GEScale9Sprite::createWithSpriteFrame(spriteFrame);
    if (sprite == nullptr) {
        GELog("a button's background could not be made from its sprite frame");
        return;
    }
    setBackgroundForState(sprite, state);
}

// --- Look ------------------------------------------------------------------------

unsigned char GEControlButton::getOpacity() {
    return m_opacity;
}

void GEControlButton::setOpacity(unsigned char opacity) {
    // The base sends the opacity to RGBA children, and the backgrounds of every state also get it,
    // including hidden ones.
    GEControl::setOpacity(opacity);
    if (m_backgroundSpriteDispatchTable != nullptr) {
        for (GEDictionaryElement* element : *m_backgroundSpriteDispatchTable) {
            static_cast<GEScale9Sprite*>(element->getObject())->setOpacity(opacity);
        }
    }
}

void GEControlButton::setEnabled(bool enabled) {
    GEControl::setEnabled(enabled);
    needsLayout();
}

void GEControlButton::setSelected(bool selected) {
    GEControl::setSelected(selected);
    needsLayout();
}

void GEControlButton::setHighlighted(bool highlighted) {
    GEControl::setHighlighted(highlighted);
    // A running zoom is stopped so the new one starts from the current scale.
    if (getActionByTag(kZoomActionTag) != nullptr) {
        stopActionByTag(kZoomActionTag);
    }
    needsLayout();
    if (m_zoomOnTouchDown) {
        // The button zooms to kZoomScale only while it is highlighted, enabled and unselected, and
        // otherwise goes back to 1. A zoom action runs on every call, even when the scale is
        // already 1.
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomScale : 1.0f;
        GEAction* zoom = GEScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void GEControlButton::needsLayout() {
    // Layout is skipped until initWithLabelAndBackground marks the base ready, because base init
    // reaches here through the setters.
    if (!m_parentInited) {
        return;
    }
    // Hides the old state's label and background; the new ones are shown at the end, so only one
    // state's pair is visible.
    if (m_titleLabel != nullptr) {
        m_titleLabel->setVisible(false);
    }
    if (m_backgroundSprite != nullptr) {
        m_backgroundSprite->setVisible(false);
    }
    setLabelAnchorPoint(m_labelAnchorPoint);

    const int state = getState();
    // Retains the title of the current state, falling back to normal; the title may be null.
    assignRetained(m_currentTitle, getTitleForState(state));
    m_currentTitleColor = getTitleColorForState(state);

    // The centre of the old content size. Positions are set again once the size changes.
    const GEPoint centre(getContentSize().width / 2, getContentSize().height / 2);
    // The table entries become current, and a state with none of its own uses the normal state's.
    setTitleLabel(getTitleLabelForState(state));
    if (m_titleLabel != nullptr) {
        if (auto* text = dynamic_cast<GELabelProtocol*>(m_titleLabel); text != nullptr && m_currentTitle != nullptr) {
            text->setString(m_currentTitle->getCString());
        }
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(m_titleLabel)) {
            rgba->setColor(m_currentTitleColor);
        }
        m_titleLabel->setPosition(centre);
    }

    setBackgroundSprite(getBackgroundForState(state));
    if (m_backgroundSprite != nullptr) {
        m_backgroundSprite->setPosition(centre);
    }

    // The label's bounding box includes its scale, so a scaled title widens the background.
    const GESize titleSize = m_titleLabel != nullptr ? m_titleLabel->getBoundingBox().size : GESize(0, 0);
    if (m_backgroundSprite != nullptr) {
        // A title of 60x20 with margins of 8 and 2 gives a background of 76x24.
        if (m_adjustBackgroundImage) {
            m_backgroundSprite->setContentSize(GESize(titleSize.width + 2.0f * static_cast<float>(m_horizontalMargin),
                                                       titleSize.height + 2.0f * static_cast<float>(m_verticalMargin)));
        } else {
            // A preferred side of 0 or less is taken from the title's size.
            GESize preferred = m_backgroundSprite->getPreferredSize();
            if (preferred.width <= 0) {
                preferred.width = titleSize.width;
            }
            if (preferred.height <= 0) {
                preferred.height = titleSize.height;
            }
            m_backgroundSprite->setContentSize(preferred);
        }
    }

    const GERect labelBox = m_titleLabel != nullptr ? m_titleLabel->getBoundingBox() : GERect(0, 0, 0, 0);
    const GERect backgroundBox =
        m_backgroundSprite != nullptr ? m_backgroundSprite->getBoundingBox() : GERect(0, 0, 0, 0);
    // The button's content size is made to cover both the label and the background.
    const GERect box = unionOf(labelBox, backgroundBox);
    setContentSize(box.size);

    // Centring again with the new size places both at the button's middle.
    const GEPoint newCentre(getContentSize().width / 2, getContentSize().height / 2);
    if (m_titleLabel != nullptr) {
        m_titleLabel->setPosition(newCentre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite != nullptr) {
        m_backgroundSprite->setPosition(newCentre);
        m_backgroundSprite->setVisible(true);
    }
}

// --- Touches ------------------------------------------------------------------------

bool GEControlButton::touchBegan(GETouch* touch, void*) {
    // A touch outside the button, or on a disabled button, is not claimed, so its moves and end
    // are not sent here.
    if (!isTouchInside(touch) || !isEnabled()) {
        return false;
    }
    // The state is set before setHighlighted so that needsLayout picks the highlighted entries.
    m_state = kControlStateHighlighted;
    m_pushed = true;
    setHighlighted(true);
    sendActionsForEvents(kControlEventTouchDown);
    return true;
}

void GEControlButton::touchMoved(GETouch* touch, void*) {
    // A disabled, released or selected button only drops its highlight and sends no event.
    if (!isEnabled() || !m_pushed || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    const bool inside = isTouchInside(touch);
    // Four cases, by whether the touch is inside and whether the button was highlighted: entering,
    // staying inside, leaving and staying outside.
    if (inside && !isHighlighted()) {
        m_state = kControlStateHighlighted;
        setHighlighted(true);
        sendActionsForEvents(kControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForEvents(kControlEventTouchDragInside);
    } else if (isHighlighted()) {
        m_state = kControlStateNormal;
        setHighlighted(false);
        sendActionsForEvents(kControlEventTouchDragExit);
    } else {
        sendActionsForEvents(kControlEventTouchDragOutside);
    }
}

void GEControlButton::touchEnded(GETouch* touch, void*) {
    // Handlers of the touch-up event run after the look has returned to normal.
    m_state = kControlStateNormal;
    m_pushed = false;
    setHighlighted(false);
    // Whether the touch ends inside decides the event: a finger dragged off and then lifted sends
    // TouchUpOutside.
    sendActionsForEvents(isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void GEControlButton::touchCancelled(GETouch*, void*) {
    // The same reset as a touch end, but only TouchCancel is sent.
    m_state = kControlStateNormal;
    m_pushed = false;
    setHighlighted(false);
    sendActionsForEvents(kControlEventTouchCancel);
}

}  // namespace engine::extension
