#pragma once

#include <memory>
#include <string>
#include <vector>

// What every contender of the sprite benchmark draws: `count` sprites of
// size x size texels, each moved every frame, into a width x height target
// cleared to transparent black, drawn with the sprite texture's alpha
// blended over it (not premultiplied) and nearest-texel sampling.
struct SpriteCase {
    int count;
    int size;
    int width;
    int height;
};

// Sprite i's centre in a frame, in pixels from the target's bottom left.
inline float spriteCentreX(const SpriteCase& scene, int i, int frame) {
    return static_cast<float>((i * 7 + frame) % scene.width);
}
inline float spriteCentreY(const SpriteCase& scene, int i) {
    return static_cast<float>((i * 13) % scene.height);
}

// The sprite texture: size x size RGBA texels, first row at the top, with
// alpha from half to fully opaque.
std::vector<unsigned char> spriteTexels(int size);

class SpriteContender {
public:
    virtual ~SpriteContender() = default;
    // Makes the target and the sprites; false when this contender cannot run here.
    virtual bool setUp(const SpriteCase& scene) = 0;
    // Moves every sprite to where it is in `frame`, draws them all and waits
    // until the driver has finished.
    virtual void frame(int frame) = 0;
    // The target's pixels, RGBA rows from the bottom up.
    virtual std::vector<unsigned char> picture() = 0;
    // Heap bytes per sprite that setting up the sprites took (with what the
    // driver holds for them), or 0 where it is not measured.
    virtual double heapPerSprite() { return 0; }
};

// The contenders this build has, by name: "engine", "hand-written", "sdl2-gl",
// "sdl2-gles2", "sfml", "allegro". Null for a name this build lacks.
std::unique_ptr<SpriteContender> makeEngineContender();
std::unique_ptr<SpriteContender> makeHandWrittenContender();
// SDL2's renderer on the back end of that name ("opengl", "opengles2").
std::unique_ptr<SpriteContender> makeSDLContender(const char* driver);
std::unique_ptr<SpriteContender> makeSFMLContender();
std::unique_ptr<SpriteContender> makeAllegroContender();
