#pragma once

#include <deque>
#include <string>
#include <utility>

#include "game/foundation/VRKModalLayer.h"

namespace engine {
class GELabelTTF;
}  // namespace engine

namespace VRKLibrary {

// The system message box in a window: a panel over a shade with the title,
// the message and one OK button, over everything on the running scene. It
// takes every touch while it is open (only OK does anything); a message that
// comes while one is shown waits for its OK. Main thread only.
class MessageBoxModal : public VRKModalLayer {
public:
    static constexpr int kTag = 0x4D42;
    static constexpr float kPanelWidth = 300.0f;
    static constexpr float kPanelHeight = 150.0f;
    static constexpr float kButtonWidth = 88.0f;
    static constexpr float kButtonHeight = 44.0f;

    // The engine's message-box presenter: shows the message over the running
    // scene, or queues it behind the one shown. Nothing without a scene.
    static void present(const std::string& message, const std::string& title);
    // The box on the running scene; null when none is open.
    static MessageBoxModal* shown();

    const std::string& getTitle() const { return m_title; }
    const std::string& getMessage() const { return m_message; }
    std::size_t getQueuedCount() const { return m_queue.size(); }
    // The OK button, in the box's own space (origin bottom left).
    engine::GERect getButtonRect() const;
    // OK: the next message waiting, or the box goes.
    void dismiss();

    void touchEnded(engine::GETouch* touch, void* event) override;

private:
    MessageBoxModal() = default;
    bool init() override;
    void showText(const std::string& message, const std::string& title);

    std::string m_title;
    std::string m_message;
    std::deque<std::pair<std::string, std::string>> m_queue;
    engine::GELabelTTF* m_titleLabel = nullptr;
    engine::GELabelTTF* m_messageLabel = nullptr;
    engine::GENode* m_button = nullptr;
};

}  // namespace VRKLibrary
