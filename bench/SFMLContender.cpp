// SFML as a game written on it would draw many sprites: one vertex array of
// quads, its positions rewritten each frame, drawn in one call into a render
// texture.
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <vector>

#include "bench/SpriteContender.h"

namespace {

// Keeps one quad array for the contender's life: setUp writes each quad's texture corners once,
// and frame rewrites only positions before a single textured draw.
class SFMLContender : public SpriteContender {
public:
    bool setUp(const SpriteCase& scene) override {
        m_scene = scene;
        // A render texture that cannot be created makes setUp false, which the worker reports as
        // failed.
        if (!m_target.create(static_cast<unsigned int>(scene.width), static_cast<unsigned int>(scene.height))) {
            return false;
        }
        const std::vector<unsigned char> texels = spriteTexels(scene.size);
        sf::Image image;
        image.create(static_cast<unsigned int>(scene.size), static_cast<unsigned int>(scene.size), texels.data());
        if (!m_texture.loadFromImage(image)) {
            return false;
        }
        // Nearest sampling, so each texel lands on pixels without filtering.
        m_texture.setSmooth(false);
        // Four vertices per sprite: sprite i owns vertices 4i to 4i+3, so sprite 2 uses 8 to 11.
        m_quads = sf::VertexArray(sf::Quads, static_cast<std::size_t>(scene.count) * 4);
        const auto size = static_cast<float>(scene.size);
        for (std::size_t i = 0; i < static_cast<std::size_t>(scene.count); ++i) {
            // SFML texture coordinates are in pixels, so 0 and size span the whole sprite texture.
            m_quads[i * 4 + 0].texCoords = {0, 0};
            m_quads[i * 4 + 1].texCoords = {size, 0};
            m_quads[i * 4 + 2].texCoords = {size, size};
            m_quads[i * 4 + 3].texCoords = {0, size};
        }
        return true;
    }

    void frame(int frame) override {
        const auto size = static_cast<float>(m_scene.size);
        const float half = size / 2;
        const auto height = static_cast<float>(m_scene.height);
        for (std::size_t i = 0; i < static_cast<std::size_t>(m_scene.count); ++i) {
            // SFML counts y down from the top.
            const float left = spriteCentreX(m_scene, static_cast<int>(i), frame) - half;
            // The centre's y becomes a top edge: with height 640, size 16 and centre y 100, top is
            // 640 - 100 - 8 = 532.
            const float top = height - spriteCentreY(m_scene, static_cast<int>(i)) - half;
            m_quads[i * 4 + 0].position = {left, top};
            m_quads[i * 4 + 1].position = {left + size, top};
            m_quads[i * 4 + 2].position = {left + size, top + size};
            m_quads[i * 4 + 3].position = {left, top + size};
        }
        m_target.clear(sf::Color::Transparent);
        m_target.draw(m_quads, sf::RenderStates(&m_texture));
        // display() completes the drawing into the render texture, and glFinish waits for the
        // driver so the frame's time includes its work.
        m_target.display();
        glFinish();
    }

    std::vector<unsigned char> picture() override {
        // copyToImage gives rows top first; the loop reverses their order, so with height 640 row
        // 0 lands at row 639.
        const sf::Image image = m_target.getTexture().copyToImage();
        const std::size_t row = static_cast<std::size_t>(m_scene.width) * 4;
        const unsigned char* topDown = image.getPixelsPtr();
        std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(m_scene.height));
        for (int y = 0; y < m_scene.height; ++y) {
            std::copy_n(topDown + static_cast<std::size_t>(y) * row, row,
                        &bottomUp[static_cast<std::size_t>(m_scene.height - 1 - y) * row]);
        }
        return bottomUp;
    }

private:
    SpriteCase m_scene{};
    sf::RenderTexture m_target;
    sf::Texture m_texture;
    sf::VertexArray m_quads;
};

}  // namespace

std::unique_ptr<SpriteContender> makeSFMLContender() {
    return std::make_unique<SFMLContender>();
}
