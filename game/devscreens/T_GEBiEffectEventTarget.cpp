/*
 * Plays a chain of timelines from a scene file: buildUI loads the file, keeps its animation
 * manager and starts sequence 0. onSequenceFinished only records which fever sequence ended, as a
 * code, and onFixedUpdate starts the next sequence when that code changes. The manager's delegate
 * is cleared before each release, so a manager that is going away cannot call back into this
 * screen.
 */
#include "game/devscreens/T_GEBiEffectEventTarget.h"

#include <cstring>

#include "engine/core/GERetained.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "game/foundation/SceneLayout.h"

namespace VRKLibrary {

T_GEBiEffectEventTarget::~T_GEBiEffectEventTarget() {
    if (m_timelines != nullptr) {
        m_timelines->setDelegate(nullptr);
    }
    engine::releaseRetained(m_timelines);
}

void T_GEBiEffectEventTarget::buildUI() {
    const SceneLayout layout = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer),
                                                 "the effect test stays empty");
    // A manager from an earlier build stops calling this screen before it is replaced.
    if (m_timelines != nullptr) {
        m_timelines->setDelegate(nullptr);
    }
    engine::assignRetained(m_timelines, layout.timelines());
    // Both codes back to kNone, so a rebuild's first step sees no change until a sequence ends.
    m_lastCode = kNone;
    m_currentCode = kNone;
    if (m_timelines != nullptr) {
        m_timelines->setDelegate(this);
        m_timelines->playSequenceById(0, 0.0f);
    }
}

void T_GEBiEffectEventTarget::onSequenceFinished(const char* name) {
    if (name == nullptr) {
        return;
    }
    // Names other than the three fever sequences leave the code as it was.
    if (std::strcmp(name, "Fever_start") == 0) {
        m_currentCode = kStartFinished;
    } else if (std::strcmp(name, "Fever_loading") == 0) {
        m_currentCode = kLoadingFinished;
    } else if (std::strcmp(name, "Fever_end") == 0) {
        m_currentCode = kEndFinished;
    }
}

void T_GEBiEffectEventTarget::onFixedUpdate(float) {
    // Acts once per change: a code set by the callback is handled on the next fixed step, and
    // later steps return until the code changes again.
    if (m_currentCode == m_lastCode) {
        return;
    }
    m_lastCode = m_currentCode;
    if (m_timelines == nullptr) {
        return;
    }
    // kEndFinished starts nothing, so the chain stops after the end sequence.
    if (m_lastCode == kStartFinished) {
        m_timelines->playSequence("Fever_loading");
    } else if (m_lastCode == kLoadingFinished) {
        m_timelines->playSequence("Fever_end");
    }
}

void T_GEBiEffectEventTarget::releaseUI() {
    // The timelines hold the file's nodes (and through them this screen):
    // they go with the content, and the next entry reads the file again.
    if (m_timelines != nullptr) {
        m_timelines->setDelegate(nullptr);
    }
    engine::releaseRetained(m_timelines);
    releaseAllObjects();
    BlankET::releaseUI();
}

}  // namespace VRKLibrary
