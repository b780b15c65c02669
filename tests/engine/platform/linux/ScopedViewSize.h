#pragma once

#include "engine/core/GEEGLView.h"
#include "engine/platform/linux/EAGLView.h"
#include "tests/engine/platform/linux/HeadlessGLFixture.h"

namespace enginetest {

// The headless view and the director's GL view at a phone's size, showing
// that many design points, for one test; back at the small headless size and
// the design size it found when the test ends, however it ends (a failed
// assertion returns early, and the next test of the program must not start
// at the big size).
class ScopedViewSize {
public:
    ScopedViewSize(engine::EAGLView* view, float width, float height)
        : m_view(view),
          m_glView(engine::GEEGLView::sharedOpenGLView()),
          m_design(m_glView->getDesignResolutionSize()) {
        m_view->setFrame(engine::GERect(0, 0, width, height));
        m_laidOut = m_view->layoutSubviews();
        m_glView->setFrameSize(width, height);
        m_glView->setDesignResolutionSize(width, height, engine::kResolutionExactFit);
    }

    ~ScopedViewSize() {
        m_view->setFrame(engine::GERect(0, 0, kHeadlessWidth, kHeadlessHeight));
        m_view->layoutSubviews();
        m_glView->setFrameSize(kHeadlessWidth, kHeadlessHeight);
        m_glView->setDesignResolutionSize(m_design.width, m_design.height, engine::kResolutionExactFit);
    }

    ScopedViewSize(const ScopedViewSize&) = delete;
    ScopedViewSize& operator=(const ScopedViewSize&) = delete;

    // Whether the view took the new size (its surface was remade).
    bool laidOut() const { return m_laidOut; }

private:
    engine::EAGLView* m_view;
    engine::GEEGLView* m_glView;
    engine::GESize m_design;
    bool m_laidOut = false;
};

}  // namespace enginetest
