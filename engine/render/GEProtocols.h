#pragma once

#include "engine/core/GETypes.h"

namespace engine {

class GETexture2D;

// Nodes whose colour and opacity can be set from outside (actions, menus).
class GERGBAProtocol {
public:
    virtual ~GERGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual Color3B getColor() = 0;
    virtual unsigned char getOpacity() = 0;
    virtual void setOpacity(unsigned char opacity) = 0;
    virtual void setOpacityModifyRGB(bool modify) = 0;
    virtual bool isOpacityModifyRGB() = 0;
};

// Nodes that draw with a blend function.
class GEBlendProtocol {
public:
    virtual ~GEBlendProtocol() = default;
    virtual void setBlendFunc(BlendFunc blendFunc) = 0;
    virtual BlendFunc getBlendFunc() = 0;
};

// Nodes that draw one texture.
class GETextureProtocol : public GEBlendProtocol {
public:
    virtual GETexture2D* getTexture() = 0;
    virtual void setTexture(GETexture2D* texture) = 0;
};

}  // namespace engine
