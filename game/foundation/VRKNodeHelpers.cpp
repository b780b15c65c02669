/*
 * Helpers for laying out and dressing engine nodes: swapping a placeholder for a real node,
 * copying sprites, giving menu buttons pressed and disabled looks, restacking a node, and fitting
 * a label's text into the room before a neighbour. widthBefore gives the room that setTextWithin
 * then fills, trimming whole UTF-8 characters and adding an ellipsis. The functions share no
 * state, and each returns early when given a null node.
 */
#include "game/foundation/VRKNodeHelpers.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemSprite.h"
#include "engine/render/GESprite.h"

using engine::GENode;
using engine::GESprite;

namespace VRKLibrary {

namespace {

// Colour set on every disabled image by prepareButtonImages, whether it was just copied or was
// already there.
constexpr engine::Color3B kDisabledTint{100, 100, 100};
// Opacity out of 255 set on every selected image, whether it was just copied or was already there.
constexpr unsigned char kSelectedOpacity = 100;
// The ellipsis as one UTF-8 character, so a single glyph is appended rather than three dots.
constexpr char kEllipsis[] = "\u2026";

// The length of the text without its last character (UTF-8).
std::size_t withoutLastCharacter(const std::string& text) {
    std::size_t end = text.size();
    // Steps back over continuation bytes (10xxxxxx), then over the lead byte: "ab" followed by a
    // two-byte é (4 bytes) gives 2, "abc" gives 2, and "" gives 0.
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) {
        --end;
    }
    return end > 0 ? end - 1 : 0;
}

}  // namespace

GENode* replacePlaceholderNode(GENode* placeholder, GENode* node) {
    // With either pointer null, the node is returned as it is and nothing is moved.
    if (placeholder == nullptr || node == nullptr) {
        return node;
    }
    node->setPosition(placeholder->getPosition());
    node->setAnchorPoint(placeholder->getAnchorPoint());
    node->setScale(placeholder->getScale());
    // Screens find some replaced nodes again by the placeholder's tag.
    node->setTag(placeholder->getTag());
    // A placeholder with no parent leaves the node unattached; the node still takes the
    // placeholder's settings and children.
    if (GENode* parent = placeholder->getParent()) {
        parent->addChild(node, placeholder->getZOrder());
    }
    if (engine::GEArray* children = placeholder->getChildren()) {
        // Moving a child changes the list being walked.
        std::vector<GENode*> moving;
        for (engine::GEObject* child : *children) {
            moving.push_back(static_cast<GENode*>(child));
        }
        for (GENode* child : moving) {
            // The extra reference keeps the child alive between leaving the placeholder and
            // joining the node; it is removed without cleanup and keeps its own z order.
            child->retain();
            placeholder->removeChild(child, false);
            node->addChild(child, child->getZOrder());
            child->release();
        }
    }
    // This comes last, after the node has taken the placeholder's place and children.
    placeholder->removeFromParent(true);
    return node;
}

GESprite* copySprite(GESprite* sprite) {
    if (sprite == nullptr) {
        return nullptr;
    }
    // Through the frame the sprite shows, so a turned or trimmed sheet frame stays as it is.
    GESprite* copy = GESprite::createWithSpriteFrame(sprite->displayFrame());
    // A failed copy gives null, which prepareButtonImages logs.
    if (copy == nullptr) {
        return nullptr;
    }
    // Only anchor, position and the two scales are copied; rotation, colour, opacity and flips are
    // not.
    copy->setAnchorPoint(sprite->getAnchorPoint());
    copy->setPosition(sprite->getPosition());
    copy->setScaleX(sprite->getScaleX());
    copy->setScaleY(sprite->getScaleY());
    return copy;
}

void prepareButtonImages(engine::GEMenuItemSprite* item, GESprite* source) {
    if (item == nullptr) {
        return;
    }
    // Without a source, the normal image is used only if it is a GESprite; otherwise no copy can
    // be made and each missing look is logged.
    if (source == nullptr) {
        source = dynamic_cast<GESprite*>(item->getNormalImage());
    }
    if (item->getDisabledImage() == nullptr) {
        if (GESprite* copy = copySprite(source)) {
            item->setDisabledImage(copy);
        } else {
            engine::GELog("prepareButtonImages: the button has no sprite to copy for its disabled look");
        }
    }
    // The tint and opacity are set whether the image was just made or supplied earlier, so a
    // second call gives the same look.
    if (auto* disabled = dynamic_cast<engine::GERGBAProtocol*>(item->getDisabledImage())) {
        disabled->setColor(kDisabledTint);
    }
    if (item->getSelectedImage() == nullptr) {
        if (GESprite* copy = copySprite(source)) {
            item->setSelectedImage(copy);
        } else {
            engine::GELog("prepareButtonImages: the button has no sprite to copy for its pressed look");
        }
    }
    if (auto* selected = dynamic_cast<engine::GERGBAProtocol*>(item->getSelectedImage())) {
        selected->setOpacity(kSelectedOpacity);
    }
}

void reattachWithZOrder(GENode* node, int z) {
    GENode* parent = node != nullptr ? node->getParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    // The node is retained across the removal so the parent dropping it cannot free it before it
    // is added back.
    node->retain();
    parent->removeChild(node, false);
    parent->addChild(node, z);
    node->release();
}

void setTextWithin(engine::GELabelTTF* label, const std::string& text, float width) {
    if (label == nullptr) {
        return;
    }
    // The text is shown whole first, and the loop trims only while the scaled width is over the
    // limit: "Long N" that overflows becomes "Long…", because cutting the N leaves a trailing
    // space, which is then dropped.
    label->setString(text.c_str());
    std::string kept = text;
    // Width is content width times x scale, the parent's points that widthBefore reports. If even
    // the ellipsis alone is too wide, the loop stops on an empty kept text and the label shows
    // only the ellipsis.
    while (!kept.empty() && label->getContentSize().width * label->getScaleX() > width) {
        kept.resize(withoutLastCharacter(kept));
        // Spaces before the ellipsis are dropped so no gap shows.
        while (!kept.empty() && kept.back() == ' ') {
            kept.pop_back();
        }
        label->setString((kept + kEllipsis).c_str());
    }
}

float widthBefore(GENode* label, GENode* limit) {
    // The same value means no limit for callers, so setTextWithin given it never trims.
    constexpr float kNoLimit = std::numeric_limits<float>::max();
    if (label == nullptr || limit == nullptr || label->getParent() == nullptr || limit->getParent() == nullptr) {
        return kNoLimit;
    }
    const float anchorX = label->getAnchorPoint().x;
    // Anchored at its right edge or beyond, the label grows only leftwards and cannot reach the
    // limit.
    if (anchorX >= 1.0f) {
        return kNoLimit;
    }
    // The limit's left edge, taken from its box in its parent's space, goes through world space
    // into the label's parent's space, so the two compare wherever they sit.
    const engine::GERect box = limit->getBoundingBox();
    // E.g. a label at x 10 with anchor 0.5 and the limit's left edge at 110 gives (110 - 4 - 10) /
    // 0.5 = 192 points; a limit left of the label gives 0.
    const engine::GEPoint limitLeft = label->getParent()->convertToNodeSpace(
        limit->getParent()->convertToWorldSpace(engine::GEPoint(box.getMinX(), box.getMinY())));
    // A label reaches (1 - anchor) of its width to the right of its position.
    return std::max(0.0f, (limitLeft.x - kTextGap - label->getPositionX()) / (1.0f - anchorX));
}

}  // namespace VRKLibrary
