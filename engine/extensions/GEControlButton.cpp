#include "engine/extensions/GEControlButton.h"

#include <algorithm>

#include "engine/core/GEArray.h"
#include "engine/extensions/GEColor3bObject.h"
#include "engine/core/GEDictionary.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GELabelTTF.h"
#include "engine/platform/GELog.h"
#include "engine/core/GERetained.h"
#include "engine/extensions/GEScale9Sprite.h"
#include "engine/render/GEScaleTo.h"
#include "engine/core/GEString.h"

namespace engine::extension {

namespace {

constexpr Color3B kWhite = {255, 255, 255};

GEObject* entryFor(GEDictionary* table, int state) {
    return table != nullptr ? table->objectForKey(state) : nullptr;
}

// The state's entry, else the normal state's.
GEObject* entryWithFallback(GEDictionary* table, int state) {
    GEObject* entry = entryFor(table, state);
    return entry != nullptr ? entry : entryFor(table, kControlStateNormal);
}

GERect unionOf(const GERect& a, const GERect& b) {
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    return GERect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

GEControlButton::GEControlButton()
    : m_pCurrentTitle(nullptr),
      m_currentTitleColor(kWhite),
      m_bAdjustBackgroundImage(false),
      m_pTitleLabel(nullptr),
      m_pBackgroundSprite(nullptr),
      m_bZoomOnTouchDown(false),
      m_bPushed(false),
      m_bParentInited(false),
      m_pTitleDispatchTable(nullptr),
      m_pTitleColorDispatchTable(nullptr),
      m_pTitleLabelDispatchTable(nullptr),
      m_pBackgroundSpriteDispatchTable(nullptr),
      m_nVerticalMargin(2),
      m_nHorizontalMargin(8) {}

GEControlButton::~GEControlButton() {
    releaseRetained(m_pBackgroundSpriteDispatchTable);
    releaseRetained(m_pTitleLabelDispatchTable);
    releaseRetained(m_pTitleDispatchTable);
    releaseRetained(m_pTitleColorDispatchTable);
    releaseRetained(m_pTitleLabel);
    releaseRetained(m_pBackgroundSprite);
    releaseRetained(m_pCurrentTitle);
}

GEControlButton* GEControlButton::create() {
    auto* button = new GEControlButton();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool GEControlButton::init() {
    return initWithLabelAndBackground(GELabelTTF::create("", "Helvetica", 12), GEScale9Sprite::create());
}

bool GEControlButton::initWithTitleFontAndSize(const char* title, const char* fontName, float fontSize) {
    return initWithLabelAndBackground(GELabelTTF::create(title, fontName, fontSize), GEScale9Sprite::create());
}

bool GEControlButton::initWithBackground(GEScale9Sprite* backgroundSprite) {
    return initWithLabelAndBackground(GELabelTTF::create("", "Arial", 30), backgroundSprite);
}

bool GEControlButton::initWithLabelAndBackground(GENode* label, GEScale9Sprite* backgroundSprite) {
    auto* labelText = dynamic_cast<GELabelProtocol*>(label);
    auto* labelColor = dynamic_cast<GERGBAProtocol*>(label);
    if (labelText == nullptr || labelColor == nullptr) {
        GELog("a button's title label must show text and take a colour");
        return false;
    }
    if (!GEControl::init()) {
        return false;
    }
    m_bParentInited = true;
    setTitleTable(GEDictionary::create());
    setTitleColorTable(GEDictionary::create());
    setTitleLabelTable(GEDictionary::create());
    setBackgroundTable(GEDictionary::create());
    setTouchEnabled(true);
    m_bPushed = false;
    m_bZoomOnTouchDown = true;
    releaseRetained(m_pCurrentTitle);
    m_bAdjustBackgroundImage = true;

    needsLayout();

    setPreferredSize(GESize(0, 0));
    m_bZoomOnTouchDown = true;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(GEPoint(0.5f, 0.5f));

    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);

    setColor(kWhite);
    setOpacity(255);
    setOpacityModifyRGB(true);

    const char* text = labelText->getString();
    setTitleForState(GEString::create(text != nullptr ? text : ""), kControlStateNormal);
    setTitleColorForState(labelColor->getColor(), kControlStateNormal);
    setTitleLabelForState(label, kControlStateNormal);
    setBackgroundForState(backgroundSprite, kControlStateNormal);

    setLabelAnchorPoint(GEPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

// --- Fields ------------------------------------------------------------------

GEString* GEControlButton::getCurrentTitle() { return m_pCurrentTitle; }
Color3B GEControlButton::getCurrentTitleColor() { return m_currentTitleColor; }
GENode* GEControlButton::getTitleLabel() { return m_pTitleLabel; }
void GEControlButton::setTitleLabel(GENode* label) { assignRetained(m_pTitleLabel, label); }
GEScale9Sprite* GEControlButton::getBackgroundSprite() { return m_pBackgroundSprite; }
void GEControlButton::setBackgroundSprite(GEScale9Sprite* sprite) { assignRetained(m_pBackgroundSprite, sprite); }
GESize GEControlButton::getPreferredSize() { return m_preferredSize; }
bool GEControlButton::getZoomOnTouchDown() { return m_bZoomOnTouchDown; }
void GEControlButton::setZoomOnTouchDown(bool zoom) { m_bZoomOnTouchDown = zoom; }
GEPoint GEControlButton::getLabelAnchorPoint() { return m_labelAnchorPoint; }
GEDictionary* GEControlButton::getTitleTable() { return m_pTitleDispatchTable; }
void GEControlButton::setTitleTable(GEDictionary* table) { assignRetained(m_pTitleDispatchTable, table); }
GEDictionary* GEControlButton::getTitleColorTable() { return m_pTitleColorDispatchTable; }
void GEControlButton::setTitleColorTable(GEDictionary* table) { assignRetained(m_pTitleColorDispatchTable, table); }
GEDictionary* GEControlButton::getTitleLabelTable() { return m_pTitleLabelDispatchTable; }
void GEControlButton::setTitleLabelTable(GEDictionary* table) { assignRetained(m_pTitleLabelDispatchTable, table); }
GEDictionary* GEControlButton::getBackgroundTable() { return m_pBackgroundSpriteDispatchTable; }
void GEControlButton::setBackgroundTable(GEDictionary* table) {
    assignRetained(m_pBackgroundSpriteDispatchTable, table);
}
int GEControlButton::getVerticalMargin() { return m_nVerticalMargin; }
int GEControlButton::getHorizontalMargin() { return m_nHorizontalMargin; }

void GEControlButton::setMargins(int marginH, int marginV) {
    m_nVerticalMargin = marginV;
    m_nHorizontalMargin = marginH;
    needsLayout();
}

void GEControlButton::setPreferredSize(const GESize& size) {
    if (size.width == 0 && size.height == 0) {
        m_bAdjustBackgroundImage = true;
    } else {
        m_bAdjustBackgroundImage = false;
        if (m_pBackgroundSpriteDispatchTable != nullptr) {
            for (GEDictionaryElement* element : *m_pBackgroundSpriteDispatchTable) {
                static_cast<GEScale9Sprite*>(element->getObject())->setPreferredSize(size);
            }
        }
    }
    m_preferredSize = size;
    needsLayout();
}

void GEControlButton::setLabelAnchorPoint(const GEPoint& anchorPoint) {
    m_labelAnchorPoint = anchorPoint;
    if (m_pTitleLabel != nullptr) {
        m_pTitleLabel->setAnchorPoint(anchorPoint);
    }
}

// --- Per-state entries ---------------------------------------------------------

GEString* GEControlButton::getTitleForState(int state) {
    if (m_pTitleDispatchTable == nullptr) {
        return GEString::create("");
    }
    return static_cast<GEString*>(entryWithFallback(m_pTitleDispatchTable, state));
}

void GEControlButton::setTitleForState(GEString* title, int state) {
    if (m_pTitleDispatchTable == nullptr) {
        return;
    }
    m_pTitleDispatchTable->removeObjectForKey(state);
    if (title != nullptr) {
        m_pTitleDispatchTable->setObject(title, state);
    }
    if (getState() == state) {
        needsLayout();
    }
}

Color3B GEControlButton::getTitleColorForState(int state) {
    auto* color = static_cast<GEColor3bObject*>(entryWithFallback(m_pTitleColorDispatchTable, state));
    return color != nullptr ? color->value : kWhite;
}

void GEControlButton::setTitleColorForState(const Color3B& color, int state) {
    if (m_pTitleColorDispatchTable == nullptr) {
        return;
    }
    m_pTitleColorDispatchTable->removeObjectForKey(state);
    m_pTitleColorDispatchTable->setObject(GEColor3bObject::create(color), state);
    if (getState() == state) {
        needsLayout();
    }
}

GENode* GEControlButton::getTitleLabelForState(int state) {
    return static_cast<GENode*>(entryWithFallback(m_pTitleLabelDispatchTable, state));
}

void GEControlButton::setTitleLabelForState(GENode* label, int state) {
    if (m_pTitleLabelDispatchTable == nullptr) {
        return;
    }
    if (auto* previous = static_cast<GENode*>(m_pTitleLabelDispatchTable->objectForKey(state))) {
        removeChild(previous, true);
        m_pTitleLabelDispatchTable->removeObjectForKey(state);
    }
    if (label != nullptr) {
        m_pTitleLabelDispatchTable->setObject(label, state);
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
    GELabelTTF* label = GELabelTTF::create(title != nullptr ? title->getCString() : "", fontName, 12);
    if (label == nullptr) {
        GELog("a button's title label in font \"%s\" could not be made", fontName != nullptr ? fontName : "");
        return;
    }
    setTitleLabelForState(label, state);
}

const char* GEControlButton::getTitleTTFForState(int state) {
    auto* label = dynamic_cast<GELabelTTF*>(getTitleLabelForState(state));
    const char* name = label != nullptr ? label->getFontName() : nullptr;
    return name != nullptr ? name : "";
}

void GEControlButton::setTitleTTFSizeForState(float size, int state) {
    if (auto* label = dynamic_cast<GELabelTTF*>(getTitleLabelForState(state))) {
        label->setFontSize(size);
    }
}

float GEControlButton::getTitleTTFSizeForState(int state) {
    auto* label = dynamic_cast<GELabelTTF*>(getTitleLabelForState(state));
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
    return static_cast<GEScale9Sprite*>(entryWithFallback(m_pBackgroundSpriteDispatchTable, state));
}

void GEControlButton::setBackgroundForState(GEScale9Sprite* sprite, int state) {
    if (m_pBackgroundSpriteDispatchTable == nullptr) {
        return;
    }
    if (auto* previous = static_cast<GENode*>(m_pBackgroundSpriteDispatchTable->objectForKey(state))) {
        removeChild(previous, true);
        m_pBackgroundSpriteDispatchTable->removeObjectForKey(state);
    }
    if (sprite != nullptr) {
        m_pBackgroundSpriteDispatchTable->setObject(sprite, state);
        sprite->setVisible(false);
        sprite->setAnchorPoint(GEPoint(0.5f, 0.5f));
        addChild(sprite, sprite->getZOrder(), sprite->getTag());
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
    return m_cOpacity;
}

void GEControlButton::setOpacity(unsigned char opacity) {
    GEControl::setOpacity(opacity);
    if (m_pBackgroundSpriteDispatchTable != nullptr) {
        for (GEDictionaryElement* element : *m_pBackgroundSpriteDispatchTable) {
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
    if (getActionByTag(kZoomActionTag) != nullptr) {
        stopActionByTag(kZoomActionTag);
    }
    needsLayout();
    if (m_bZoomOnTouchDown) {
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomScale : 1.0f;
        GEAction* zoom = GEScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void GEControlButton::needsLayout() {
    if (!m_bParentInited) {
        return;
    }
    if (m_pTitleLabel != nullptr) {
        m_pTitleLabel->setVisible(false);
    }
    if (m_pBackgroundSprite != nullptr) {
        m_pBackgroundSprite->setVisible(false);
    }
    setLabelAnchorPoint(m_labelAnchorPoint);

    const int state = getState();
    assignRetained(m_pCurrentTitle, getTitleForState(state));
    m_currentTitleColor = getTitleColorForState(state);

    const GEPoint centre(getContentSize().width / 2, getContentSize().height / 2);
    setTitleLabel(getTitleLabelForState(state));
    if (m_pTitleLabel != nullptr) {
        if (auto* text = dynamic_cast<GELabelProtocol*>(m_pTitleLabel); text != nullptr && m_pCurrentTitle != nullptr) {
            text->setString(m_pCurrentTitle->getCString());
        }
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(m_pTitleLabel)) {
            rgba->setColor(m_currentTitleColor);
        }
        m_pTitleLabel->setPosition(centre);
    }

    setBackgroundSprite(getBackgroundForState(state));
    if (m_pBackgroundSprite != nullptr) {
        m_pBackgroundSprite->setPosition(centre);
    }

    const GESize titleSize = m_pTitleLabel != nullptr ? m_pTitleLabel->getBoundingBox().size : GESize(0, 0);
    if (m_pBackgroundSprite != nullptr) {
        if (m_bAdjustBackgroundImage) {
            m_pBackgroundSprite->setContentSize(GESize(titleSize.width + 2.0f * static_cast<float>(m_nHorizontalMargin),
                                                       titleSize.height + 2.0f * static_cast<float>(m_nVerticalMargin)));
        } else {
            GESize preferred = m_pBackgroundSprite->getPreferredSize();
            if (preferred.width <= 0) {
                preferred.width = titleSize.width;
            }
            if (preferred.height <= 0) {
                preferred.height = titleSize.height;
            }
            m_pBackgroundSprite->setContentSize(preferred);
        }
    }

    const GERect labelBox = m_pTitleLabel != nullptr ? m_pTitleLabel->getBoundingBox() : GERect(0, 0, 0, 0);
    const GERect backgroundBox =
        m_pBackgroundSprite != nullptr ? m_pBackgroundSprite->getBoundingBox() : GERect(0, 0, 0, 0);
    const GERect box = unionOf(labelBox, backgroundBox);
    setContentSize(box.size);

    const GEPoint newCentre(getContentSize().width / 2, getContentSize().height / 2);
    if (m_pTitleLabel != nullptr) {
        m_pTitleLabel->setPosition(newCentre);
        m_pTitleLabel->setVisible(true);
    }
    if (m_pBackgroundSprite != nullptr) {
        m_pBackgroundSprite->setPosition(newCentre);
        m_pBackgroundSprite->setVisible(true);
    }
}

// --- Touches ------------------------------------------------------------------------

bool GEControlButton::touchBegan(GETouch* touch, void*) {
    if (!isTouchInside(touch) || !isEnabled()) {
        return false;
    }
    m_eState = kControlStateHighlighted;
    m_bPushed = true;
    setHighlighted(true);
    sendActionsForEvents(kControlEventTouchDown);
    return true;
}

void GEControlButton::touchMoved(GETouch* touch, void*) {
    if (!isEnabled() || !m_bPushed || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        m_eState = kControlStateHighlighted;
        setHighlighted(true);
        sendActionsForEvents(kControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForEvents(kControlEventTouchDragInside);
    } else if (isHighlighted()) {
        m_eState = kControlStateNormal;
        setHighlighted(false);
        sendActionsForEvents(kControlEventTouchDragExit);
    } else {
        sendActionsForEvents(kControlEventTouchDragOutside);
    }
}

void GEControlButton::touchEnded(GETouch* touch, void*) {
    m_eState = kControlStateNormal;
    m_bPushed = false;
    setHighlighted(false);
    sendActionsForEvents(isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void GEControlButton::touchCancelled(GETouch*, void*) {
    m_eState = kControlStateNormal;
    m_bPushed = false;
    setHighlighted(false);
    sendActionsForEvents(kControlEventTouchCancel);
}

}  // namespace engine::extension
