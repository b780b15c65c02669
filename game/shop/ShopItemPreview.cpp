/*
 * Builds and places the picture of a shop item. createShopPreview chooses between a hook-made
 * animated node and a still sprite from the "<key>_shop.png" frame; only bottled items wobble.
 * placeShopPreview then puts that node behind the hidden placeholder's siblings under
 * kShopPreviewTag, which is the tag removeShopPreviews clears before the next preview goes in.
 */
#include "game/shop/ShopItemPreview.h"

#include "engine/platform/GELog.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GERepeat.h"
#include "engine/render/GERepeatForever.h"
#include "engine/render/GERotateTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/GESprite.h"
#include "game/shop/TWLShopPreviewHooks.h"
#include "game/shop/TWLShopStuff.h"

namespace VRKLibrary {

namespace {

constexpr float kWobbleAngle = 3.0f;
constexpr float kWobbleStep = 0.1f;
constexpr unsigned int kWobbles = 3;
constexpr float kWobblePause = 0.5f;
constexpr int kSpecialBottlePrice = 450;

// One round turns to +3 degrees and to -3 degrees in 0.1 s each, three times (0.6 s), then pauses
// 0.5 s, so a round lasts 1.1 s and repeats without end.
engine::GEAction* wobble() {
    auto* swing = engine::GESequence::create(engine::GERotateTo::create(kWobbleStep, kWobbleAngle),
                                             engine::GERotateTo::create(kWobbleStep, -kWobbleAngle));
    auto* round = engine::GESequence::create(engine::GERepeat::create(swing, kWobbles),
                                             engine::GEDelayTime::create(kWobblePause));
    return engine::GERepeatForever::create(static_cast<engine::GEActionInterval*>(round));
}

}  // namespace

void removeShopPreviews(std::initializer_list<engine::GELayerColor*> boxes) {
    for (engine::GELayerColor* box : boxes) {
        if (box != nullptr && box->getParent() != nullptr) {
            // One removal call per box, on that box's parent; boxes without a parent are skipped.
            box->getParent()->removeChildByTag(kShopPreviewTag, true);
        }
    }
}

engine::GENode* createShopPreview(const std::string& resourceKey, bool pet, bool bottled) {
    // A bottled item skips the hooks whatever the pet flag says. A hook that gives back null falls
    // through to the still picture.
    if (!bottled) {
        TWLShopPreviewHooks* hooks = TWLShopPreviewHooks::current();
        if (engine::GENode* animated = pet ? hooks->createPetNode(resourceKey) : hooks->createCharacterNode(resourceKey)) {
            return animated;
        }
    }
    const std::string frame = resourceKey + "_shop.png";
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrameName(frame.c_str());
    if (sprite == nullptr) {
        engine::GELog("shop: no picture %s", frame.c_str());
        return nullptr;
    }
    if (bottled) {
        sprite->runAction(wobble());
    }
    return sprite;
}

void placeShopPreview(engine::GELayerColor* box, engine::GENode* preview) {
    if (box == nullptr) {
        return;
    }
    // The box is hidden even when there is no preview or no parent to put it on.
    box->setVisible(false);
    if (preview == nullptr || box->getParent() == nullptr) {
        return;
    }
    const float boxHeight = box->getContentSize().height;
    const float height = preview->getContentSize().height;
    // Only shrinks: a box 100 high with a preview 200 high gives 0.5, and a 50-high preview keeps
    // 1.0. A zero height keeps 1.0 and avoids dividing by zero.
    preview->setScale(height > boxHeight && height > 0 ? boxHeight / height : 1.0f);
    preview->setAnchorPoint(box->getAnchorPoint());
    preview->setPosition(box->getPosition());
    box->getParent()->addChild(preview, -1, kShopPreviewTag);
}

bool isBottledState(int cellState) {
    // Only states 0 and 3 count as bottled.
    return cellState == 0 || cellState == 3;
}

bool isSpecialBottle(int buyType, int price) {
    // Needs both conditions: 450 gems qualifies, 449 gems does not, and a coin price of any size
    // does not.
    return buyType == TWLShopStuff::kBuyTypeGem && price >= kSpecialBottlePrice;
}

}  // namespace VRKLibrary
