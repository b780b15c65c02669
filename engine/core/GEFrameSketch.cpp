/*
 * Records a frame's draws as signature and box pairs, each cut to the frame and the innermost
 * clip. Clips nest by intersection. begin clears draws and clips but keeps the count of changing
 * draws.
 */
#include "engine/core/GEFrameSketch.h"

namespace engine {

void GEFrameSketch::begin(const Box& frame) {
    m_draws.clear();
    m_clips.clear();
    m_frame = frame;
}

void GEFrameSketch::addDraw(GEFrameSignature signature, const Box& box) {
    Box cut = GEOccluders::intersect(box, m_frame);
    if (!m_clips.empty()) {
        cut = GEOccluders::intersect(cut, m_clips.back());
        // The clip box joins the signature, so the same draw under another clip counts as
        // different.
        signature.add(m_clips.back());
    }
    m_draws.push_back({signature.value(), cut});
}

void GEFrameSketch::addChangingDraw() {
    GEFrameSignature signature;
    signature.add(++m_changingDraws);
    signature.add(this);
    m_draws.push_back({signature.value(), m_frame});
}

void GEFrameSketch::pushClip(const Box& box) {
    m_clips.push_back(m_clips.empty() ? box : GEOccluders::intersect(box, m_clips.back()));
}

void GEFrameSketch::popClip() {
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
}

}  // namespace engine
