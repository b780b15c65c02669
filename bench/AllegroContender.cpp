// Allegro 5 as a game written on it would draw many sprites: one
// al_draw_bitmap per sprite with bitmap drawing held, which Allegro batches
// itself, into a target bitmap.
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

#include <cstring>
#include <vector>

#include "bench/SpriteContender.h"

namespace {

class AllegroContender : public SpriteContender {
public:
    // Releases in the reverse order of creation: bitmaps before the display they belong to, then
    // the system, but only if setUp installed it.
    ~AllegroContender() override {
        if (m_sprite != nullptr) {
            al_destroy_bitmap(m_sprite);
        }
        if (m_target != nullptr) {
            al_destroy_bitmap(m_target);
        }
        if (m_display != nullptr) {
            al_destroy_display(m_display);
        }
        if (m_started) {
            al_uninstall_system();
        }
    }

    // Any failing step returns false and leaves whatever was already created for the destructor to
    // release.
    bool setUp(const SpriteCase& scene) override {
        m_scene = scene;
        if (!al_install_system(ALLEGRO_VERSION_INT, nullptr)) {
            return false;
        }
        m_started = true;
        // The new-display flags must be set before al_create_display reads them.
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_WINDOWED);
        m_display = al_create_display(scene.width, scene.height);
        if (m_display == nullptr) {
            return false;
        }
        // Video bitmaps, sampled at the nearest texel (no linear flags).
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
        m_target = al_create_bitmap(scene.width, scene.height);
        m_sprite = al_create_bitmap(scene.size, scene.size);
        if (m_target == nullptr || m_sprite == nullptr) {
            return false;
        }
        // The locked region's pitch can differ from size * 4 bytes, so texels are copied row by
        // row at pitch offsets rather than in one block.
        const std::vector<unsigned char> texels = spriteTexels(scene.size);
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(m_sprite, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
        if (region == nullptr) {
            return false;
        }
        const std::size_t row = static_cast<std::size_t>(scene.size) * 4;
        for (int y = 0; y < scene.size; ++y) {
            std::memcpy(static_cast<unsigned char*>(region->data) + static_cast<std::ptrdiff_t>(y) * region->pitch,
                        &texels[static_cast<std::size_t>(y) * row], row);
        }
        al_unlock_bitmap(m_sprite);
        // Later drawing in frame goes into m_target, not the display's backbuffer, so picture can
        // read it back.
        al_set_target_bitmap(m_target);
        // The texels are not premultiplied.
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        return true;
    }

    void frame(int frame) override {
        const auto size = static_cast<float>(m_scene.size);
        const float half = size / 2;
        const auto height = static_cast<float>(m_scene.height);
        // Clears to transparent black every frame, so no sprites carry over.
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_hold_bitmap_drawing(true);
        for (int i = 0; i < m_scene.count; ++i) {
            // Allegro counts y down from the top.
            al_draw_bitmap(m_sprite, spriteCentreX(m_scene, i, frame) - half,
                           height - spriteCentreY(m_scene, i) - half, 0);
        }
        // Releasing the hold flushes the batched draws.
        al_hold_bitmap_drawing(false);
        // Blocks until the GL work is done, so a timed frame includes the drawing itself.
        glFinish();
    }

    std::vector<unsigned char> picture() override {
        const std::size_t row = static_cast<std::size_t>(m_scene.width) * 4;
        // Zero-filled, so a failed lock returns an all-zero picture of the right size.
        std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(m_scene.height));
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(m_target, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        if (region == nullptr) {
            return bottomUp;
        }
        // Reverses the row order: Allegro's top row y goes to row height - 1 - y. With height 640,
        // row 0 is written to row 639.
        for (int y = 0; y < m_scene.height; ++y) {
            std::memcpy(&bottomUp[static_cast<std::size_t>(m_scene.height - 1 - y) * row],
                        static_cast<const unsigned char*>(region->data) + static_cast<std::ptrdiff_t>(y) * region->pitch,
                        row);
        }
        al_unlock_bitmap(m_target);
        return bottomUp;
    }

private:
    SpriteCase m_scene{};
    bool m_started = false;
    ALLEGRO_DISPLAY* m_display = nullptr;
    ALLEGRO_BITMAP* m_target = nullptr;
    ALLEGRO_BITMAP* m_sprite = nullptr;
};

}  // namespace

// Returns an unprepared contender; setUp must succeed before frame or picture are used.
std::unique_ptr<SpriteContender> makeAllegroContender() {
    return std::make_unique<AllegroContender>();
}
