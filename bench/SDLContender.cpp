// SDL2's 2-D renderer as a game written on it would draw the sprites: one
// copy call per sprite into a target texture, which SDL batches itself. Its
// desktop GL and its GL ES 2.0 back ends are two contenders. Naming the back
// end turns SDL's batching off unless it is asked for as well, as it is here.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/SpriteContender.h"

namespace {

using FinishFunction = void (*)();

class SDLContender : public SpriteContender {
public:
    // driver: SDL's name of the render back end ("opengl", "opengles2").
    explicit SDLContender(const char* driver) : m_driver(driver) {}

    ~SDLContender() override {
        if (m_sprite != nullptr) {
            SDL_DestroyTexture(m_sprite);
        }
        if (m_target != nullptr) {
            SDL_DestroyTexture(m_target);
        }
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        if (m_started) {
            SDL_Quit();
        }
    }

    bool setUp(const SpriteCase& scene) override {
        m_scene = scene;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            SDL_Log("SDL: %s", SDL_GetError());
            return false;
        }
        m_started = true;
        m_window = SDL_CreateWindow("sprites", 0, 0, scene.width, scene.height, SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) {
            SDL_Log("SDL: %s", SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, m_driver.c_str());
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (m_renderer == nullptr) {
            SDL_Log("SDL: %s", SDL_GetError());
            return false;
        }
        // The hint is a wish: a renderer of another back end is not this contender.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(m_renderer, &info) != 0 || info.name == nullptr || m_driver != info.name) {
            SDL_Log("SDL: no %s renderer here (got %s)", m_driver.c_str(), info.name != nullptr ? info.name : "none");
            return false;
        }
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scene.width,
                                     scene.height);
        m_sprite = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, scene.size,
                                     scene.size);
        if (m_target == nullptr || m_sprite == nullptr) {
            SDL_Log("SDL: %s", SDL_GetError());
            return false;
        }
        const std::vector<unsigned char> texels = spriteTexels(scene.size);
        SDL_UpdateTexture(m_sprite, nullptr, texels.data(), scene.size * 4);
        SDL_SetTextureBlendMode(m_sprite, SDL_BLENDMODE_BLEND);
        m_finish = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
        m_rects.resize(static_cast<std::size_t>(scene.count));
        return m_finish != nullptr;
    }

    void frame(int frame) override {
        const auto size = static_cast<float>(m_scene.size);
        const float half = size / 2;
        const auto height = static_cast<float>(m_scene.height);
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            // SDL counts y down from the top.
            m_rects[i] = {spriteCentreX(m_scene, static_cast<int>(i), frame) - half,
                          height - spriteCentreY(m_scene, static_cast<int>(i)) - half, size, size};
        }
        SDL_SetRenderTarget(m_renderer, m_target);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        for (const SDL_FRect& rect : m_rects) {
            SDL_RenderCopyF(m_renderer, m_sprite, nullptr, &rect);
        }
        SDL_RenderFlush(m_renderer);
        m_finish();
    }

    std::vector<unsigned char> picture() override {
        const std::size_t row = static_cast<std::size_t>(m_scene.width) * 4;
        std::vector<unsigned char> topDown(row * static_cast<std::size_t>(m_scene.height));
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), static_cast<int>(row));
        std::vector<unsigned char> bottomUp(topDown.size());
        for (int y = 0; y < m_scene.height; ++y) {
            std::copy_n(&topDown[static_cast<std::size_t>(y) * row], row,
                        &bottomUp[static_cast<std::size_t>(m_scene.height - 1 - y) * row]);
        }
        return bottomUp;
    }

private:
    std::string m_driver;
    SpriteCase m_scene{};
    bool m_started = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_target = nullptr;
    SDL_Texture* m_sprite = nullptr;
    FinishFunction m_finish = nullptr;
    std::vector<SDL_FRect> m_rects;
};

}  // namespace

std::unique_ptr<SpriteContender> makeSDLContender(const char* driver) {
    return std::make_unique<SDLContender>(driver);
}
