#pragma once

#include "engine/render/GEMenuItemSprite.h"

namespace engine {

class GESpriteFrame;

// A sprite item whose images are made from sprite frames, given after creation.
class GEMenuItemImage : public GEMenuItemSprite {
public:
    static GEMenuItemImage* create();
    bool init();

    void setNormalSpriteFrame(GESpriteFrame* frame);
    void setSelectedSpriteFrame(GESpriteFrame* frame);
    void setDisabledSpriteFrame(GESpriteFrame* frame);
};

}  // namespace engine
